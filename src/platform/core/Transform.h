#pragma once
// Position, rotation and scale relative to the parent, and the object hierarchy.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace wl {

class Transform final : public Component {
    WL_COMPONENT(Transform)
public:
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quat& r);
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& r);
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void Translate(const Vec3& delta) { setPosition(position() + delta); }
    void Rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }
    void LookAt(const Vec3& point, const Vec3& up = Vec3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless `worldPositionStays` is false. A null parent makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b" of children.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& root();

    // A stamp from one process-wide counter, taken at every change of this transform's own
    // values or parent: later changes anywhere have higher stamps. Readers compare it to skip work.
    std::uint64_t version() const { return version_; }
    // The latest stamp of this transform and its parents: it moves whenever the world pose may have.
    std::uint64_t latestChangeInChain() const;

    template <class V>
    void visit(V&) {}

private:
    friend class GameObject;
    friend struct EngineAccess;
    void detachFromParent();
    void changed() { version_ = ++latestStamp_; }

    static inline std::uint64_t latestStamp_ = 0;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 0;
};

}  // namespace wl
