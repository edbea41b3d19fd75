#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

class GameObject;

enum class Space { World, Self };

// Placement of a game object and its place in the hierarchy. World values are
// derived from the parents on each read, so they are always current.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        changed();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::euler(e);
        changed();
    }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const;
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().multiplyPoint3x4(p);
    }
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const {
        return Quaternion::inverse(rotation()) * d;
    }
    Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }

    void translate(Vector3 delta, Space space = Space::Self);
    void rotate(Vector3 eulers, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float degrees);
    void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world placement is kept and the local values change.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const Transform& root() const { return const_cast<Transform*>(this)->root(); }
    bool isChildOf(const Transform& other) const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    void detachChildren();

    // Change marks, so that a watcher (the physics) need not look at every transform it
    // follows: while a transform or one below it is watched, every change of its local values
    // or its parent puts it on one process-wide list of changed transforms (once until taken).
    // A change moves the whole subtree, so the taker walks down to the watched ones.
    void watch(bool on);
    bool isWatched() const { return watched_ > 0; }
    bool hasWatchedBelow() const { return watchedBelow_ > 0; }
    // The transforms changed since the last call, each once.
    static std::vector<Transform*> takeChanged();
    // Grows with every change of a parent (a layout may depend on where things hang).
    static std::uint64_t hierarchyGeneration();

    // Watches on this transform, and on it and every transform below it.
    int watchCount() const { return watched_; }
    int watchCountBelow() const { return watchedBelow_; }
    // Places the transform without a change mark: for a watcher's own write when nothing else
    // follows this transform (the physics writing back a body it moved).
    void setPoseUnmarked(Vector3 position, Quaternion rotation);

private:
    friend class World;
    std::size_t siblingCount() const;
    void changed() {
        if (watchedBelow_ > 0 && !queued_)
            queueChange();
    }
    void queueChange();
    // Adds `delta` watchers to this transform's subtree count and its parents'.
    void addWatchedBelow(int delta);
    // Leaves the parent without any of the setParent work (the object is being destroyed).
    void unlinkFromParent();

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    int watched_ = 0;
    int watchedBelow_ = 0; // watchers in the subtree, this one included
    bool queued_ = false;
};

} // namespace kv
