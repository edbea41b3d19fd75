/*
 * Keeps each transform's local placement and parent links, and works out world values by walking
 * up the parents. Setters turn world values into the parent's space, store them and call changed,
 * which queues the transform on one shared list if something in its subtree is watched. The watch
 * counts must therefore follow every change of parent, which setParent and unlinkFromParent see to
 * by moving the whole subtree's count.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace kv {

namespace {
std::vector<Transform*>& changedList() {
    static std::vector<Transform*> list;
    return list;
}
} // namespace

Transform::~Transform() {
    // The shared list holds raw pointers, so a queued transform must leave it before it dies or
    // takeChanged would touch freed memory.
    if (queued_)
        std::erase(changedList(), this);
}

void Transform::queueChange() {
    queued_ = true;
    changedList().push_back(this);
}

std::vector<Transform*> Transform::takeChanged() {
    std::vector<Transform*> out;
    out.swap(changedList());
    // Clearing the flag lets the next change queue the transform again.
    for (Transform* t : out)
        t->queued_ = false;
    return out;
}

void Transform::watch(bool on) {
    watched_ += on ? 1 : -1;
    addWatchedBelow(on ? 1 : -1);
}

void Transform::addWatchedBelow(int delta) {
    for (Transform* t = this; t; t = t->parent_)
        t->watchedBelow_ += delta;
}

void Transform::unlinkFromParent() {
    if (!parent_)
        return;
    // Must come before parent_ is cleared: a subtree with 3 watches takes 3 off every ancestor.
    parent_->addWatchedBelow(-watchedBelow_);
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    changed();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quaternion q) {
    // World rotation is parent * local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation_ = (parent_ ? Quaternion::inverse(parent_->rotation()) * q : q).normalized();
    changed();
}

void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

// Does the same conversion as setPosition and setRotation but skips changed, so takeChanged will
// not report this move.
void Transform::setPoseUnmarked(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(p);
        localRotation_ = (Quaternion::inverse(parent_->rotation()) * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotations, so the skew from a rotated child under
    // an unevenly scaled parent is not represented.
    Vector3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_)
        s = Vector3::scale(s, t->localScale_);
    return s;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::translate(Vector3 delta, Space space) {
    // Self turns delta by the rotation only; scale does not change the distance moved.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left of the world rotation.
        localRotation_ = (localRotation_ * q).normalized();
        changed();
    } else
        setRotation(q * rotation());
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * Quaternion::angleAxis(degrees, axis)).normalized();
        changed();
    } else
        setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    // Swings the offset from the pivot: pivot (1,0,0), position (3,0,0) and 180 degrees about y
    // give (-1,0,0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

namespace {
std::uint64_t g_hierarchyGeneration = 1;
}

std::uint64_t Transform::hierarchyGeneration() {
    return g_hierarchyGeneration;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent from this transform's own subtree, since a cycle would make the upward
    // walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this)))
        return;
    ++g_hierarchyGeneration;
    // Activation and world placement have to be read while the old parent is still linked.
    bool wasActive = owner_.activeInHierarchy();
    Vector3 p = position();
    Quaternion r = rotation();
    Vector3 s = lossyScale();
    unlinkFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->addWatchedBelow(watchedBelow_);
        owner_.setScene(parent_->owner_.scene());
    }
    changed();
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives 3 locally; under a parent scale of 0
        // the 6 is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
        changed();
    }
    if (World* w = World::current())
        w->hierarchyActivationChanged(owner_, wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

std::size_t Transform::siblingCount() const {
    return parent_ ? parent_->children_.size() : 1;
}

int Transform::siblingIndex() const {
    if (!parent_)
        return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the top index means last: moving A to 2 in A, B, C leaves B, C
    // and inserts A at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child with the name and never backtracks, so a later sibling of the same
        // name is not tried if the rest of the path fails.
        for (Transform* c : at->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and yields null.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::detachChildren() {
    // Iterates over a copy because each setParent call erases the child from children_.
    auto copy = children_;
    for (Transform* c : copy)
        c->setParent(nullptr, true);
}

} // namespace kv
