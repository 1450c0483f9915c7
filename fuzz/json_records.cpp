// The JSON records reader over any text, into a record with a field of every kind it fills:
// numbers, flags, texts, a record inside, and lists of each.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/net/JsonReader.h"

using namespace wl;

namespace {

struct Inner {
    int count = 0;
    std::string name;
    std::vector<double> weights;
    template <class V>
    void visit(V& v) { v("count", count); v("name", name); v("weights", weights); }
};

struct Outer {
    int number = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::string title;
    Inner inner;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<std::string> names;
    std::vector<Inner> items;
    std::vector<std::vector<float>> grid;
    template <class V>
    void visit(V& v) {
        v("number", number);
        v("ratio", ratio);
        v("precise", precise);
        v("flag", flag);
        v("title", title);
        v("inner", inner);
        v("numbers", numbers);
        v("flags", flags);
        v("names", names);
        v("items", items);
        v("grid", grid);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Outer record;
    std::string error;
    std::vector<std::string> warnings;
    JsonReader::fill(fuzz::asText(data, size), record, error, &warnings);
    return 0;
}
