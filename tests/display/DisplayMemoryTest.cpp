// Where display objects live: every object on a 64-byte line, objects of different sizes made,
// freed and made again in any order without one block handed to two live objects or too small a
// block handed to a larger object.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "zel/display/DisplayObject.h"

namespace {

// A display object with a payload of its own, filled with a pattern that names the object, so
// an object written over by another shows in its payload.
struct Holder : zel::DisplayObject {
    virtual size_t payloadSize() const = 0;
    virtual unsigned char* payload() = 0;
    void fill(unsigned char tag) { std::memset(payload(), tag, payloadSize()); }
    bool holds(unsigned char tag) {
        for (size_t i = 0; i < payloadSize(); ++i) {
            if (payload()[i] != tag) return false;
        }
        return true;
    }
};

template <size_t N>
struct Sized : Holder {
    unsigned char bytes[N];
    size_t payloadSize() const override { return N; }
    unsigned char* payload() override { return bytes; }
};

// Sizes that take blocks of different line counts, and one larger than any pooled block.
std::unique_ptr<Holder> make(int kind) {
    switch (kind % 5) {
        case 0:
            return std::make_unique<Sized<1>>();
        case 1:
            return std::make_unique<Sized<100>>();
        case 2:
            return std::make_unique<Sized<200>>();
        case 3:
            return std::make_unique<Sized<700>>();
        default:
            return std::make_unique<Sized<9000>>();
    }
}

bool onLine(const void* p) { return reinterpret_cast<uintptr_t>(p) % 64 == 0; }

TEST(DisplayMemory, ObjectsMadeAndFreedInAnyOrderKeepTheirOwnBytes) {
    std::vector<std::unique_ptr<Holder>> live;
    std::vector<unsigned char> tags;
    for (int i = 0; i < 400; ++i) {
        live.push_back(make(i));
        tags.push_back(static_cast<unsigned char>(i));
        live.back()->fill(tags.back());
    }
    // Free every third, then make objects of other sizes into the gaps, twice over.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = pass; i < live.size(); i += 3) live[i].reset();
        for (size_t i = pass; i < live.size(); i += 3) {
            live[i] = make(static_cast<int>(i) + 1 + pass);
            tags[i] = static_cast<unsigned char>(0x80 + i + pass);
            live[i]->fill(tags[i]);
        }
    }
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_TRUE(onLine(live[i].get())) << "object " << i;
        EXPECT_TRUE(live[i]->holds(tags[i])) << "object " << i << " was written over";
    }
}

TEST(DisplayMemory, TheFieldsTheRenderWalkReadsStartALine) {
    // Also for an object on the stack, whose place the allocator does not choose.
    zel::DisplayObject onStack;
    auto onHeap = std::make_unique<zel::DisplayObject>();
    EXPECT_TRUE(onLine(&onStack.currentMaterial));
    EXPECT_TRUE(onLine(&onHeap->currentMaterial));
    EXPECT_TRUE(onLine(onHeap.get()));
}

}  // namespace
