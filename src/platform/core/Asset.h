#pragma once
// Assets are shared, immutable data named in content/assets.json (sprites, textures, clips...).
// A component field holds an AssetRef; using an empty one throws EmptyReference.
#include <memory>
#include <string>

#include "platform/core/Errors.h"

namespace wl {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(std::shared_ptr<const T> asset) : asset_(std::move(asset)) {}

    const T* get() const { return asset_.get(); }
    const T& operator*() const { return checked(); }
    const T* operator->() const { return &checked(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<const T>& shared() const { return asset_; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
    const T& checked() const {
        if (!asset_) throw EmptyReference(T::kTypeName);
        return *asset_;
    }
    std::shared_ptr<const T> asset_;
};

}  // namespace wl
