#pragma once
// An authored list: a vector whose index operator is checked, so content with too few entries
// becomes a logged error at the callback boundary instead of undefined behaviour.
#include <cstddef>
#include <initializer_list>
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

}  // namespace wl
