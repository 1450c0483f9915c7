#pragma once
// Authored fields: each component and record lists its fields once,
//   template <class V> void visit(V& v) { FIELD(timerCount); FIELD(infoBox); }
// and the same list serves scene loading, checking, cloning and test dumps.
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/List.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#define FIELD(f) v(#f, f)
// A size, radius or height, which means nothing below zero: the scene reader refuses a negative one.
#define LENGTH_FIELD(f) v.length(#f, f)
// Button-bound methods, listed the same way: template <class M> static void methods(M& m) { METHOD(Open); }
#define METHOD(f) m(#f, &Self::f)

namespace wl {

class Object;
class GameObject;
class FieldVisitor;

template <class R>
concept Record = requires(R& r, FieldVisitor& v) { r.visit(v); };

// A reference field seen without its type: the visitor can read it, and set it from a scene
// object, where `pick` chooses the fitting target on that object (itself, its transform or a component).
struct RefSlot {
    RefBase& ref;
    const char* typeName;
    Object* (*pick)(GameObject&);
    void set(Object* target);
};

struct AssetSlot {
    const char* typeName;
    // Sets the field from a loaded asset; returns false when the asset is of another kind.
    bool (*assign)(void* field, const std::shared_ptr<const Asset>& asset);
    void* field;
    const Asset* (*current)(const void* field);
};

class ListSlot {
public:
    virtual ~ListSlot() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void element(std::size_t i, const char* name, FieldVisitor& v) = 0;
};

class RecordSlot {
public:
    virtual ~RecordSlot() = default;
    virtual void visit(FieldVisitor& v) = 0;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, bool& value) = 0;
    virtual void field(const char* name, int& value) = 0;
    virtual void field(const char* name, float& value) = 0;
    virtual void field(const char* name, double& value) = 0;
    virtual void field(const char* name, std::string& value) = 0;
    virtual void field(const char* name, Vec2& value) = 0;
    virtual void field(const char* name, Vec3& value) = 0;
    virtual void field(const char* name, Color& value) = 0;
    virtual void field(const char* name, RefSlot& ref) = 0;
    virtual void field(const char* name, AssetSlot& asset) = 0;
    virtual void list(const char* name, ListSlot& list) = 0;
    virtual void record(const char* name, RecordSlot& record) = 0;
    // Lengths are plain numbers to every visitor but the scene reader.
    virtual void length(const char* name, float& value) { field(name, value); }
    virtual void length(const char* name, Vec3& value) { field(name, value); }

    void operator()(const char* n, bool& v) { field(n, v); }
    void operator()(const char* n, int& v) { field(n, v); }
    void operator()(const char* n, float& v) { field(n, v); }
    void operator()(const char* n, double& v) { field(n, v); }
    void operator()(const char* n, std::string& v) { field(n, v); }
    void operator()(const char* n, Vec2& v) { field(n, v); }
    void operator()(const char* n, Vec3& v) { field(n, v); }
    void operator()(const char* n, Color& v) { field(n, v); }

    template <class E>
        requires std::is_enum_v<E>
    void operator()(const char* n, E& e) {
        int value = static_cast<int>(e);
        field(n, value);
        e = static_cast<E>(value);
    }

    template <class T>
    void operator()(const char* n, Ref<T>& r);

    template <class T>
    void operator()(const char* n, AssetRef<T>& a) {
        AssetSlot slot{T::kTypeName,
                       [](void* f, const std::shared_ptr<const Asset>& asset) {
                           auto typed = std::dynamic_pointer_cast<const T>(asset);
                           if (asset && !typed) return false;
                           *static_cast<AssetRef<T>*>(f) = AssetRef<T>(typed);
                           return true;
                       },
                       &a, [](const void* f) -> const Asset* { return static_cast<const AssetRef<T>*>(f)->get(); }};
        field(n, slot);
    }

    template <class T>
    void operator()(const char* n, List<T>& l) {
        struct Slot final : ListSlot {
            explicit Slot(List<T>& list) : items(list) {}
            std::size_t size() const override { return items.size(); }
            void resize(std::size_t n) override { items.resize(n); }
            void element(std::size_t i, const char* name, FieldVisitor& v) override { v(name, items.at(i)); }
            List<T>& items;
        } slot(l);
        list(n, slot);
    }

    template <class T>
    void operator()(const char* n, SharedList<T>& l) {
        (*this)(n, l.items());
    }

    template <Record R>
    void operator()(const char* n, R& r) {
        struct Slot final : RecordSlot {
            explicit Slot(R& rec) : target(rec) {}
            void visit(FieldVisitor& v) override { target.visit(v); }
            R& target;
        } slot(r);
        record(n, slot);
    }
};

// A visitor that looks at references only: every other kind of field passes by, lists are walked
// entry by entry and records field by field.
class ReferenceVisitor : public FieldVisitor {
public:
    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, double&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Vec2&) override {}
    void field(const char*, Vec3&) override {}
    void field(const char*, Color&) override {}
    void field(const char*, AssetSlot&) override {}
    void list(const char* name, ListSlot& l) override {
        for (std::size_t i = 0; i < l.size(); ++i) l.element(i, name, *this);
    }
    void record(const char*, RecordSlot& r) override { r.visit(*this); }
    using FieldVisitor::field;
};

}  // namespace wl
