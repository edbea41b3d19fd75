/*
 * Answers which pairs of objects Bullet may look at and what a projectile's cast can strike. Both
 * answers read each object's proxy through describe, rule out empty bodies and parts of the same
 * body, and come to the game's ignored pairs last. Those pairs are held twice, as a set for lookup
 * and as partner lists for removal, and setIgnored and forget must keep the two in step.
 */
#include "platform/physics/bullet/CollisionFilter.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/ColliderProxy.h"

#include <algorithm>
#include <climits>

namespace kv {

namespace {

struct Side {
    const ColliderProxy* collider = nullptr; // own object: static or trigger
    const BodyProxy* body = nullptr;         // the body it belongs to, if any
    bool dynamic = false;
    bool trigger = false;
    bool projectile = false;
    bool empty = false; // a body without solid colliders meets nothing
};

bool describe(const btCollisionObject& o, Side& s) {
    // The user index tells which proxy type the user pointer holds, so it has to be tested before
    // the cast.
    if (o.getUserIndex() == ColliderProxy::kUserIndex) {
        s.collider = static_cast<const ColliderProxy*>(o.getUserPointer());
        s.body = s.collider->body;
        s.trigger = s.collider->trigger;
        return true;
    }
    if (o.getUserIndex() == BodyProxy::kUserIndex) {
        s.body = static_cast<const BodyProxy*>(o.getUserPointer());
        s.projectile = s.body->projectile;
        s.dynamic = !s.body->kinematic && !s.projectile;
        s.empty = s.body->children.empty();
        return true;
    }
    // The object carries neither mark. The callers differ here: allows lets such a pair through,
    // castMayHit refuses it.
    return false;
}

} // namespace

ColliderProxy* CollisionFilter::colliderAt(const btCollisionObject* object, int child) {
    if (object->getUserIndex() == ColliderProxy::kUserIndex)
        return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != BodyProxy::kUserIndex)
        return nullptr;
    auto* body = static_cast<BodyProxy*>(object->getUserPointer());
    if (child >= 0 && child < static_cast<int>(body->children.size()))
        return body->children[child];
    // Without a usable child index a lone collider is still certain; with several, nothing tells
    // which one is meant, so the result is null.
    return body->children.size() == 1 ? body->children.front() : nullptr;
}

std::uint64_t CollisionFilter::colliderIdAt(const btCollisionObject* object, int child) {
    // Zero and Bullet's default of -1 both mean that no id is stored, and the lookup goes through
    // the proxies.
    if (const int id = object->getUserIndex2(); id > 0)
        return static_cast<std::uint64_t>(id);
    const ColliderProxy* c = colliderAt(object, child);
    return c ? c->id : 0;
}

void CollisionFilter::setColliderId(btCollisionObject& object, std::uint64_t id) {
    // An id too large for Bullet's int is stored as 0, so it is looked up and not cut short.
    object.setUserIndex2(id <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(id) : 0);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return allows(*static_cast<const btCollisionObject*>(a->m_clientObject),
                  *static_cast<const btCollisionObject*>(b->m_clientObject));
}

bool CollisionFilter::allows(const btCollisionObject& a, const btCollisionObject& b) const {
    Side sa, sb;
    if (!describe(a, sa) || !describe(b, sb))
        return true; // query objects of Bullet's own
    if (sa.empty || sb.empty)
        return false;
    // The first test matters: two colliders without a body both hold null and must not count as
    // sharing one.
    if (sa.body && sa.body == sb.body)
        return false;
    // A kinematic body against a static collider stops here, while a kinematic body against a
    // trigger goes on.
    if (!sa.dynamic && !sb.dynamic && !sa.trigger && !sb.trigger)
        return false;
    // A projectile finds what it strikes by its own casts; Bullet only tells its triggers.
    if ((sa.projectile || sb.projectile) && !sa.trigger && !sb.trigger)
        return false;
    return ignored_.empty() || !everyPairIgnored(a, b);
}

bool CollisionFilter::castMayHit(const btCollisionObject& cast,
                                 const btCollisionObject& other) const {
    Side sa, sb;
    if (!describe(cast, sa) || !describe(other, sb))
        return false;
    // Unlike allows, this does not ask for a dynamic side, so a projectile can strike static
    // colliders and kinematic bodies.
    if (sb.empty || sb.trigger || (sa.body && sa.body == sb.body))
        return false;
    return ignored_.empty() || !everyPairIgnored(cast, other);
}

// True only if no collider pair is left to meet. For a body with colliders 3 and 5 against
// collider 9, ignoring (3, 9) alone gives false; (5, 9) must be ignored too.
bool CollisionFilter::everyPairIgnored(const btCollisionObject& a,
                                       const btCollisionObject& b) const {
    auto ids = [](const btCollisionObject& o, std::uint64_t* out, std::size_t& n) {
        n = 0;
        if (o.getUserIndex() == ColliderProxy::kUserIndex) {
            out[n++] = static_cast<const ColliderProxy*>(o.getUserPointer())->id;
            return true;
        }
        // Relies on the callers having passed both objects through describe, so what is not a
        // collider is a body.
        auto* body = static_cast<const BodyProxy*>(o.getUserPointer());
        if (body->children.size() > 16)
            return false; // too many to enumerate here; such pairs are filtered per contact
        for (const ColliderProxy* c : body->children)
            out[n++] = c->id;
        return true;
    };
    std::uint64_t ia[16], ib[16];
    std::size_t na = 0, nb = 0;
    // An empty list would skip the loops below and wrongly count as fully ignored.
    if (!ids(a, ia, na) || !ids(b, ib, nb) || na == 0 || nb == 0)
        return false;
    for (std::size_t i = 0; i < na; ++i)
        for (std::size_t j = 0; j < nb; ++j)
            if (!isIgnored(ia[i], ib[j]))
                return false;
    return true;
}

void CollisionFilter::setIgnored(std::uint64_t a, std::uint64_t b, bool ignored) {
    if (ignored) {
        // Only a newly inserted pair reaches the lists, so ignoring the same pair twice leaves one
        // entry for each partner.
        if (ignored_.insert(key(a, b)).second) {
            partners_[a].push_back(b);
            // A collider paired with itself is listed once.
            if (a != b)
                partners_[b].push_back(a);
        }
    } else if (ignored_.erase(key(a, b)) != 0) {
        std::erase(partners_[a], b);
        std::erase(partners_[b], a);
    }
}

void CollisionFilter::forget(std::uint64_t id) {
    auto it = partners_.find(id);
    if (it == partners_.end())
        return;
    for (std::uint64_t other : it->second) {
        ignored_.erase(key(id, other));
        // Its own list is being walked here, so it must not be erased from; the whole list goes
        // after the loop.
        if (other == id)
            continue;
        auto o = partners_.find(other);
        if (o != partners_.end()) {
            std::erase(o->second, id);
            // Dropping emptied lists keeps the map from holding on to colliders without ignored
            // pairs. Erasing another entry leaves `it` valid.
            if (o->second.empty())
                partners_.erase(o);
        }
    }
    partners_.erase(id);
}

} // namespace kv
