/*
 * Turns the contacts of a physics step into enter and exit events between pairs of colliders.
 * Touches reported through addTouch() and those read from Bullet's manifolds gather in found_;
 * update() sorts them by id pair and compares them with touching_, the sorted pairs of the
 * previous update. Only changes yield events, and deliver() later passes these to the components
 * on both sides. forget() drops the pairs of one collider between updates. In every pair the
 * smaller id comes first, and touching_ must stay sorted for the comparison to work.
 */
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

// A collider without a body is static, so its velocity is zero.
Vector3 velocityOf(const ColliderProxy& c, std::uint64_t step) {
    return c.body ? c.body->velocityBefore(step) : Vector3::zero();
}

// Orders by the first id, then the second: (1,9) comes before (2,3). The sort and the merge in
// update() must both use this order.
bool before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return std::tie(a1, b1) < std::tie(a2, b2);
}

} // namespace

// Queues a touch that has no manifold; the next update() consumes it, so both proxies must live
// until then. The normal points from b towards a and is negated when the ids force a swap: ids 7
// and 3 are stored as 3 and 7.
void ContactTracker::addTouch(ColliderProxy& a, ColliderProxy& b, Vector3 point, Vector3 normal) {
    if (a.id < b.id)
        found_.push_back({a.id, b.id, nullptr, 0, false, false, &a, &b, {point, normal, 0.0f}});
    else
        found_.push_back({b.id, a.id, nullptr, 0, true, false, &b, &a, {point, -normal, 0.0f}});
}

std::vector<PhysicsEvent> ContactTracker::update(BulletDynamicsWorld& world,
                                                 const CollisionFilter& filter,
                                                 std::uint64_t step) {
    // May already hold touches from addTouch(); the manifolds' pairs are appended to them.
    std::vector<Found>& found = found_;
    btDispatcher& dispatcher = *world.getDispatcher();
    const auto predictive = world.predictiveManifolds();
    for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
        // Many manifolds wait on memory: ask for those a few places ahead.
        if (m + 8 < n)
            __builtin_prefetch(dispatcher.getManifoldByIndexInternal(m + 8));
        // The manifold was requested four rounds earlier, so its body pointers can probably be
        // read without a wait.
        if (m + 4 < n) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(m + 4);
            __builtin_prefetch(ahead->getBody0());
            __builtin_prefetch(ahead->getBody1());
        }
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        // binary_search needs this list in ascending pointer order.
        if (!predictive.empty() &&
            std::binary_search(predictive.begin(), predictive.end(), manifold))
            continue;
        // Bullet leaves a manifold between two sleeping objects alone, so its pair touches as
        // it did; only the pair of two single colliders is known without reading the points.
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // Both indices must be positive to serve as collider ids; otherwise even a sleeping pair
        // goes on to the point loop.
        if (!o0->isActive() && !o1->isActive() && o0->getUserIndex2() > 0 &&
            o1->getUserIndex2() > 0) {
            if (manifold->getNumContacts() > 0) {
                auto a = static_cast<std::uint64_t>(o0->getUserIndex2());
                auto b = static_cast<std::uint64_t>(o1->getUserIndex2());
                // Marked asleep and without proxies: the entry can keep an existing pair alive but
                // cannot start one.
                found.push_back({std::min(a, b),
                                 std::max(a, b),
                                 nullptr,
                                 0,
                                 false,
                                 true,
                                 nullptr,
                                 nullptr,
                                 {}});
            }
            continue;
        }
        // Zero is free to mean "none yet", because points with id 0 are skipped below.
        std::uint64_t lastA = 0, lastB = 0;
        for (int i = 0, np = manifold->getNumContacts(); i < np; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // Bullet also keeps points whose shapes are still slightly apart; those beyond this
            // distance are not touches.
            if (p.getDistance() > kTouchDistance)
                continue;
            std::uint64_t a = CollisionFilter::colliderIdAt(manifold->getBody0(), p.m_index0);
            std::uint64_t b = CollisionFilter::colliderIdAt(manifold->getBody1(), p.m_index1);
            if (a == 0 || b == 0 || a == b || filter.isIgnored(a, b))
                continue;
            // Bullet's body order is arbitrary for us; sorting the ids gives a pair one key, and
            // swapped remembers to turn normals and proxies round later.
            const bool swapped = a > b;
            if (swapped)
                std::swap(a, b);
            // Only catches repeats in a row. Points of pairs (3,7), (3,9), (3,7) add three
            // entries, and the read list below handles the second (3,7).
            if (a == lastA && b == lastB)
                continue; // this manifold's pair is known already
            lastA = a;
            lastB = b;
            found.push_back({a, b, manifold, i, swapped, false, nullptr, nullptr, {}});
        }
    }
    // Must be stable: a manifold's first entry for a pair then keeps its lowest point index, and
    // the point loop below starts there. If a later entry came first, the earlier points would be
    // lost.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return before(x.ia, x.ib, y.ia, y.ib); });

    std::vector<Touch> now;
    now.reserve(touching_.size());
    std::vector<PhysicsEvent> begun;
    std::vector<PhysicsEvent> ended;
    std::size_t old = 0;
    auto endOld = [&](const Touch& t) {
        // Only triggers report an exit; a solid pair ends silently.
        if (t.trigger)
            ended.push_back({PhysicsEvent::Kind::TriggerExit, t.ca, t.cb, true, true, {}, {}});
    };
    // Walks both sorted lists together. With (1,2), (1,5), (3,4) touching before and (1,5), (2,6)
    // found now, (1,2) ends, (1,5) stays, (2,6) begins, and (3,4) ends after the loop.
    for (std::size_t i = 0; i < found.size();) {
        const std::uint64_t ia = found[i].ia, ib = found[i].ib;
        // i..j covers all entries of one pair, which may come from several manifolds.
        std::size_t j = i;
        while (j < found.size() && found[j].ia == ia && found[j].ib == ib)
            ++j;
        while (old < touching_.size() && before(touching_[old].a, touching_[old].b, ia, ib))
            endOld(touching_[old++]);
        if (old < touching_.size() && touching_[old].a == ia && touching_[old].b == ib) {
            // Still touching; a trigger stays one while its pair lasts.
            now.push_back(std::move(touching_[old++]));
            i = j;
            continue;
        }
        while (i < j && found[i].asleep)
            ++i; // a sleeping pair that did not touch does not begin to
        if (i == j)
            continue;
        ColliderProxy* a = found[i].a;
        ColliderProxy* b = found[i].b;
        // Proxies are looked up only for pairs that begin, which spares the pairs that go on
        // touching this work. A null manifold means addTouch() already supplied them.
        if (found[i].manifold) {
            const btPersistentManifold& pm = *found[i].manifold;
            const btManifoldPoint& p = pm.getContactPoint(found[i].index);
            a = CollisionFilter::colliderAt(pm.getBody0(), p.m_index0);
            b = CollisionFilter::colliderAt(pm.getBody1(), p.m_index1);
            if (found[i].swapped)
                std::swap(a, b);
        }
        const bool trigger = a->trigger || b->trigger;
        // Holds Refs rather than proxies, since the colliders may be gone by the time the pair
        // ends.
        now.push_back({ia, ib, Ref<Collider>(a->collider), Ref<Collider>(b->collider), trigger});
        PhysicsEvent e;
        e.kind = trigger ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter;
        e.a = a->collider;
        e.b = b->collider;
        if (!trigger) {
            std::vector<const btPersistentManifold*> read;
            for (std::size_t k = i; k < j; ++k) {
                const Found& f = found[k];
                if (f.asleep)
                    continue;
                if (!f.manifold) {
                    e.points.push_back(f.point);
                    continue;
                }
                // A manifold listed more than once for this pair is read only the first time, or
                // its points would be doubled.
                if (std::find(read.begin(), read.end(), f.manifold) != read.end())
                    continue;
                read.push_back(f.manifold);
                // Every touching point of the pair in this manifold.
                const btPersistentManifold& pm = *f.manifold;
                for (int q = f.index, np = pm.getNumContacts(); q < np; ++q) {
                    const btManifoldPoint& p = pm.getContactPoint(q);
                    if (p.getDistance() > kTouchDistance)
                        continue;
                    std::uint64_t pa = CollisionFilter::colliderIdAt(pm.getBody0(), p.m_index0);
                    std::uint64_t pb = CollisionFilter::colliderIdAt(pm.getBody1(), p.m_index1);
                    if (f.swapped)
                        std::swap(pa, pb);
                    // One manifold can hold points of several collider pairs when a body has
                    // several shapes; keep only this pair's.
                    if (pa != ia || pb != ib)
                        continue;
                    // Bullet's normal points from body 1 towards body 0.
                    const Vector3 normal = toKv(p.m_normalWorldOnB);
                    const Vector3 mid =
                        (toKv(p.getPositionWorldOnA()) + toKv(p.getPositionWorldOnB())) * 0.5f;
                    // After a swap the normal is negated, so it points from e.b towards e.a, as in
                    // addTouch().
                    e.points.push_back(
                        {mid, f.swapped ? -normal : normal, static_cast<float>(p.getDistance())});
                }
            }
            // Velocity of a as seen from b; deliverSide() negates it for b.
            e.relativeVelocity = velocityOf(*a, step) - velocityOf(*b, step);
        }
        begun.push_back(std::move(e));
        i = j;
    }
    // Old pairs that sort after the last one found were not seen again either.
    while (old < touching_.size())
        endOld(touching_[old++]);
    touching_ = std::move(now);
    found.clear();
    // Exits come before enters in the returned list, and deliver() keeps that order.
    ended.insert(ended.end(), std::make_move_iterator(begun.begin()),
                 std::make_move_iterator(begun.end()));
    return ended;
}

std::vector<PhysicsEvent> ContactTracker::forget(const ColliderProxy& collider) {
    std::vector<PhysicsEvent> exits;
    // Erasing keeps the remaining order, so touching_ stays sorted for the next update().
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
    // Collected as Refs up front, because a handler may add or destroy components while the events
    // go out.
    std::vector<Ref<Component>> receivers;
    GameObject& own = self.gameObject();
    for (auto& c : own.components())
        receivers.emplace_back(c.get());
    // The body's object hears of touches on its child colliders too; the check keeps a body on the
    // same object from being told twice.
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
        for (auto& c : body->gameObject().components())
            receivers.emplace_back(c.get());

    Collision collision;
    if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
        Collider& other = *otherRef;
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        // If a moves at (2,0,0) and b rests, a receives (2,0,0) and b receives (-2,0,0). Normals
        // turn the same way, towards the receiver.
        collision.relativeVelocity = flip ? -e.relativeVelocity : e.relativeVelocity;
        for (const PhysicsEvent::Point& p : e.points)
            collision.contacts.push_back(
                {p.point, flip ? -p.normal : p.normal, p.separation, &self, &other});
    }
    for (auto& ref : receivers) {
        Component* c = ref.get();
        // Checked again for each receiver: if a handler destroyed the other collider, the pointers
        // in collision would dangle, so delivery stops.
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
        // Fetched again because a's handlers may have destroyed b; deliverSide() does the same
        // check for a.
        if (toB && (b = e.b.get()) != nullptr)
            deliverSide(*b, e.a, e, true);
    }
}

} // namespace kv
