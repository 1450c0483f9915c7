/*
 * Turns a component's authored fields into JSON text by visiting them with a writer. The writer
 * keeps a pointer to the container being filled; lists and records point it at a fresh container,
 * let their contents write into that, then restore it and store the result. The ordered JSON type
 * keeps fields in visiting order.
 */
#include "platform/core/FieldDump.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/internal/JsonValues.h"

namespace wl {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Writes each field into the object (or, inside a list, the array) being filled.
class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(OrderedJson& target) : target_(&target) {}

    void field(const char* name, bool& value) override { put(name, value); }
    void field(const char* name, int& value) override { put(name, value); }
    // Widening a float directly would print 0.1f as 0.10000000149011612, hence the conversion.
    void field(const char* name, float& value) override { put(name, shortestDouble(value)); }
    void field(const char* name, double& value) override { put(name, value); }
    void field(const char* name, std::string& value) override { put(name, value); }
    void field(const char* name, Vec2& value) override { put(name, OrderedJson(writeJson(value))); }
    void field(const char* name, Vec3& value) override { put(name, OrderedJson(writeJson(value))); }
    void field(const char* name, Color& value) override { put(name, OrderedJson(writeJson(value))); }

    void field(const char* name, RefSlot& ref) override {
        Object* target = ref.ref.object();
        // A reference may hold an object or a component. A component is written as its owner's
        // name, so one on "Door" gives {"ref":"Door"}; an empty reference gives null.
        const GameObject* object = dynamic_cast<const GameObject*>(target);
        if (auto* component = dynamic_cast<const Component*>(target)) object = &component->gameObject();
        put(name, object ? OrderedJson{{"ref", object->name()}} : OrderedJson());
    }

    void field(const char* name, AssetSlot& asset) override {
        const Asset* current = asset.current(asset.field);
        put(name, current ? OrderedJson{{"asset", current->name}} : OrderedJson());
    }

    void list(const char* name, ListSlot& list) override {
        OrderedJson items = OrderedJson::array();
        // items is a local, so target_ must be restored before the final put, which writes to the
        // outer container. Saving the outer pointer at each level lets lists and records nest.
        OrderedJson* outer = std::exchange(target_, &items);
        for (std::size_t i = 0; i < list.size(); ++i) list.element(i, name, *this);
        target_ = outer;
        put(name, std::move(items));
    }

    void record(const char* name, RecordSlot& record) override {
        OrderedJson fields = OrderedJson::object();
        OrderedJson* outer = std::exchange(target_, &fields);
        record.visit(*this);
        target_ = outer;
        put(name, std::move(fields));
    }

private:
    // List elements arrive with the list's own name, which an array ignores; in an object, a
    // repeated name overwrites the earlier value.
    void put(const char* name, OrderedJson value) {
        if (target_->is_array())
            target_->push_back(std::move(value));
        else
            (*target_)[name] = std::move(value);
    }

    OrderedJson* target_;
};

}  // namespace

std::string dumpFields(Component& component) {
    OrderedJson fields = OrderedJson::object();
    FieldWriter writer(fields);
    component.visitFields(writer);
    return fields.dump();
}

}  // namespace wl
