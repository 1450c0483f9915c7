#pragma once
// An authored list: a vector whose index operator is checked, so content with too few entries
// becomes a logged error at the callback boundary instead of undefined behaviour.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Errors.h"

namespace wl {

template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    List(std::initializer_list<T> items) : std::vector<T>(items) {}

    T& operator[](std::size_t i) { return at(i); }
    const T& operator[](std::size_t i) const { return at(i); }
    T& at(std::size_t i) {
        if (i >= this->size()) throw IndexOutOfRange(i, this->size());
        return std::vector<T>::operator[](i);
    }
    const T& at(std::size_t i) const {
        if (i >= this->size()) throw IndexOutOfRange(i, this->size());
        return std::vector<T>::operator[](i);
    }
    // Negative indices from game arithmetic are as wrong as ones past the end.
    T& operator[](int i) { return at(checked(i)); }
    const T& operator[](int i) const { return at(checked(i)); }
    int Length() const { return static_cast<int>(this->size()); }

private:
    std::size_t checked(int i) const {
        if (i < 0) throw IndexOutOfRange(static_cast<std::size_t>(i), this->size());
        return static_cast<std::size_t>(i);
    }
};

// A list handed around by reference, as the level's scripts hand their arrays: copies share the
// same entries, so what one holder counts down every other holder sees, until a holder is given
// a list of its own. Components that hold one share it with their copies made by Instantiate.
template <class T>
class SharedList {
public:
    SharedList() : items_(std::make_shared<List<T>>()) {}
    explicit SharedList(std::size_t n) : items_(std::make_shared<List<T>>(n)) {}
    SharedList(std::initializer_list<T> items) : items_(std::make_shared<List<T>>(items)) {}

    List<T>& items() { return *items_; }
    const List<T>& items() const { return *items_; }
    bool sharesWith(const SharedList& other) const { return items_ == other.items_; }

    T& at(std::size_t i) { return items_->at(i); }
    const T& at(std::size_t i) const { return items_->at(i); }
    T& operator[](std::size_t i) { return items_->at(i); }
    const T& operator[](std::size_t i) const { return items_->at(i); }
    T& operator[](int i) { return (*items_)[i]; }
    const T& operator[](int i) const { return (*items_)[i]; }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    int Length() const { return items_->Length(); }
    auto begin() { return items_->begin(); }
    auto end() { return items_->end(); }
    auto begin() const { return items_->cbegin(); }
    auto end() const { return items_->cend(); }

    friend bool operator==(const SharedList& a, const List<T>& b) { return a.items() == b; }

private:
    std::shared_ptr<List<T>> items_;
};

}  // namespace wl
