#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletDynamicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CollisionFilter.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <tuple>

namespace kv {

namespace {

Vector3 velocityOf(const ColliderProxy& c) {
    return c.body ? c.body->velocityBeforeStep : Vector3::zero();
}

bool before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}

} // namespace

void ContactTracker::addTouch(ColliderProxy& a, ColliderProxy& b, Vector3 point, Vector3 normal) {
    if (a.id < b.id)
        found_.push_back({&a, &b, {point, normal, 0.0f}});
    else
        found_.push_back({&b, &a, {point, -normal, 0.0f}});
}

std::vector<PhysicsEvent> ContactTracker::update(BulletDynamicsWorld& world,
                                                 const CollisionFilter& filter) {
    std::vector<Found>& found = found_;
    btDispatcher& dispatcher = *world.getDispatcher();
    const auto predictive = world.predictiveManifolds();
    for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (std::binary_search(predictive.begin(), predictive.end(), manifold))
            continue;
        for (int i = 0, np = manifold->getNumContacts(); i < np; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (p.getDistance() > kTouchDistance)
                continue;
            ColliderProxy* a = CollisionFilter::colliderAt(manifold->getBody0(), p.m_index0);
            ColliderProxy* b = CollisionFilter::colliderAt(manifold->getBody1(), p.m_index1);
            if (!a || !b || a == b || filter.isIgnored(a->id, b->id))
                continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = toKv(p.m_normalWorldOnB);
            if (a->id > b->id) {
                std::swap(a, b);
                normal = -normal;
            }
            Vector3 mid = (toKv(p.getPositionWorldOnA()) + toKv(p.getPositionWorldOnB())) * 0.5f;
            found.push_back({a, b, {mid, normal, static_cast<float>(p.getDistance())}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return before(x.a->id, x.b->id, y.a->id, y.b->id);
    });

    std::vector<Touch> now;
    now.reserve(touching_.size());
    std::vector<PhysicsEvent> begun;
    std::vector<PhysicsEvent> ended;
    std::size_t old = 0;
    auto endOld = [&](const Touch& t) {
        if (t.trigger)
            ended.push_back({PhysicsEvent::Kind::TriggerExit, t.ca, t.cb, true, true, {}, {}});
    };
    for (std::size_t i = 0; i < found.size();) {
        ColliderProxy* a = found[i].a;
        ColliderProxy* b = found[i].b;
        std::size_t j = i;
        while (j < found.size() && found[j].a == a && found[j].b == b)
            ++j;
        while (old < touching_.size() && before(touching_[old].a, touching_[old].b, a->id, b->id))
            endOld(touching_[old++]);
        bool known =
            old < touching_.size() && touching_[old].a == a->id && touching_[old].b == b->id;
        bool trigger = a->trigger || b->trigger;
        if (known) {
            now.push_back(std::move(touching_[old++]));
            now.back().trigger = trigger;
        } else {
            now.push_back(
                {a->id, b->id, Ref<Collider>(a->collider), Ref<Collider>(b->collider), trigger});
            PhysicsEvent e;
            e.kind =
                trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter;
            e.a = a->collider;
            e.b = b->collider;
            if (!trigger) {
                for (std::size_t k = i; k < j; ++k)
                    e.points.push_back(found[k].point);
                e.relativeVelocity = velocityOf(*a) - velocityOf(*b);
            }
            begun.push_back(std::move(e));
        }
        i = j;
    }
    while (old < touching_.size())
        endOld(touching_[old++]);
    touching_ = std::move(now);
    found.clear();
    ended.insert(ended.end(), std::make_move_iterator(begun.begin()),
                 std::make_move_iterator(begun.end()));
    return ended;
}

std::vector<PhysicsEvent> ContactTracker::forget(const ColliderProxy& collider) {
    std::vector<PhysicsEvent> exits;
    std::erase_if(touching_, [&](const Touch& t) {
        bool isA = t.a == collider.id;
        if (!isA && t.b != collider.id)
            return false;
        if (t.trigger)
            exits.push_back({PhysicsEvent::Kind::TriggerExit, t.ca, t.cb, !isA, isA, {}, {}});
        return true;
    });
    return exits;
}

namespace {

void deliverSide(Collider& self, const Ref<Collider>& otherRef, const PhysicsEvent& e, bool flip) {
    if (!otherRef)
        return;
    std::vector<Ref<Component>> receivers;
    GameObject& own = self.gameObject();
    for (auto& c : own.components())
        receivers.emplace_back(c.get());
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        for (auto& c : body->gameObject().components())
            receivers.emplace_back(c.get());

    Collision collision;
    if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
        Collider& other = *otherRef;
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        for (const PhysicsEvent::Point& p : e.points)
            collision.contacts.push_back(
                {p.point, flip ? -p.normal : p.normal, p.separation, &self, &other});
    }
    for (auto& ref : receivers) {
        Component* c = ref.get();
        Collider* other = otherRef.get();
        if (!other)
            return;
        if (!c || c->isDestroyPending())
            continue;
        switch (e.kind) {
        case PhysicsEvent::Kind::CollisionEnter:
            c->onCollisionEnter(collision);
            break;
        case PhysicsEvent::Kind::TriggerEnter:
            c->onTriggerEnter(*other);
            break;
        case PhysicsEvent::Kind::TriggerExit:
            c->onTriggerExit(*other);
            break;
        }
    }
}

} // namespace

void ContactTracker::deliver(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b)
            continue;
        // Both sides took part in the touch, so both hear of it even if the first one's
        // handler destroys the second; a side already going before the touch is skipped.
        bool toA = e.toA && !a->gameObject().isDestroyPending();
        bool toB = e.toB && !b->gameObject().isDestroyPending();
        if (toA)
            deliverSide(*a, e.b, e, false);
        if (toB && (b = e.b.get()) != nullptr)
            deliverSide(*b, e.a, e, true);
    }
}

} // namespace kv
