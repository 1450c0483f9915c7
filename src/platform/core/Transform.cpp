/*
 * Works out world poses on demand by walking up the parents; nothing is cached. The world setters
 * convert into the parent's space and end in the local setters, which stamp the change. A stamp
 * marks only the transform that changed, so latestChangeInChain looks through the parents too.
 * Parent pointers and child lists are two sides of one link and must change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "platform/core/GameObject.h"

namespace wl {

std::uint64_t Transform::latestChangeInChain() const {
    std::uint64_t latest = version_;
    for (const Transform* p = parent_; p; p = p->parent_) latest = std::max(latest, p->version_);
    return latest;
}

void Transform::setLocalRotation(const Quat& r) {
    // Keeps the stored rotation at unit length, which repeated products in Rotate would slowly
    // lose.
    localRotation_ = r.normalized();
    changed();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores the rotation between levels, so for a rotated child of an
// unevenly scaled parent it is only an approximation.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& r) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * r : r);
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
    Vec3 direction = point - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is left alone.
    if (direction.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * local.scaled(lossyScale());
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. At x = 1 with scale 2
// and no rotation, local 3 maps to 7, and (7 - 1) / 2 gives 3 back.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 local = rotation().inverse() * (world - position());
    Vec3 s = lossyScale();
    // An axis scaled to almost nothing is divided by 1 instead, which keeps the result finite.
    auto safe = [](float v) { return std::abs(v) < 1e-9f ? 1.0f : v; };
    return {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the hierarchy as it was. A cycle would
    // make every walk up the parents endless.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) throw std::runtime_error("cannot parent \"" + name() + "\" under its own descendant");
    // Read before detaching, while the old parent still counts.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Only position and rotation are restored; the local scale stays, so the world scale may
    // change with the parent.
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Needed when the local values are kept, since the new parent alone can move the world pose.
    changed();
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRange(static_cast<std::size_t>(index), children_.size());
    return *children_[static_cast<std::size_t>(index)];
}

// Takes the first child of each name and does not go back to try a namesake. An empty path gives
// this transform itself.
Transform* Transform::Find(const std::string& path) const {
    std::stringstream parts(path);
    std::string part;
    const Transform* at = this;
    while (std::getline(parts, part, '/')) {
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index applies after this transform is taken out: in A B C, moving A to 1 gives B A C, and an
// index of 5 puts it last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace wl
