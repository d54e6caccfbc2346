// Cost per object of the per-frame walks over the display tree, and of handing one quad to the
// renderer's batch. Trees of 10,000 and 100,000 plain display objects, either all children of
// the stage (flat) or a tree with four children per node (nested). Every object is rotated, so
// the world matrix uses real sines and cosines.
//
//   bench_display_traversal [--benchmark_filter=...]
//
// The render walks run on a headless GL context (Mesa llvmpipe); the number of llvmpipe threads
// is printed in the context block.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gbench/HeadlessGl.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

using zel::DisplayObject;

namespace {

// Turns by one degree every update: its world matrix needs new sines and cosines each frame.
struct Spinner : DisplayObject {
    void onUpdate() override { setRotation(rotation + 1.0f); }
};

// A stage holding `count` objects, flat or four per node; destroyed with the whole tree.
class Tree {
  public:
    Tree(int64_t count, bool nested, bool spinning) {
        stage.setScale(zel::Screen::current().scale);
        std::deque<DisplayObject*> open{&stage};
        for (int64_t i = 0; i < count; ++i) {
            DisplayObject* obj = spinning ? new Spinner : new DisplayObject;
            obj->setPosition(static_cast<float>(i % 1024), static_cast<float>((i / 1024) % 768));
            obj->setRotation(static_cast<float>((i * 7) % 360));
            obj->setWidth(8.0f);
            obj->setHeight(8.0f);
            DisplayObject* parent = open.front();
            parent->addChild(obj);
            if (nested) {
                open.push_back(obj);
                if (parent->children.size() == 4) open.pop_front();
            }
        }
    }
    ~Tree() {
        for (DisplayObject* child : std::vector<DisplayObject*>(stage.children)) {
            stage.detachChild(child);
            DisplayObject::destroyTree(child);
        }
    }
    DisplayObject stage;
};

void BM_Update(benchmark::State& state) {
    Tree tree(state.range(0), state.range(1) != 0, false);
    for (auto _ : state) {
        tree.stage.update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Render(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    Tree tree(state.range(0), state.range(1) != 0, false);
    for (auto _ : state) {
        tree.stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A whole frame's walks where every angle changes: update, then render.
void BM_UpdateAndRenderSpinning(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    Tree tree(state.range(0), state.range(1) != 0, true);
    for (auto _ : state) {
        tree.stage.update();
        tree.stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// RenderTarget::draw of one 2 x 2 pixel quad with the default material, the batch flushed and
// finished once per frame of `quads` quads: the submission cost plus GL's share per quad.
void BM_BatchDrawQuad(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    const int64_t quads = state.range(0);
    const zel::Material material(DisplayObject::DefaultVertexShader,
                                 DisplayObject::DefaultFragmentShader);
    std::vector<zel::Vertex> vertices(static_cast<size_t>(quads) * 6);
    for (int64_t q = 0; q < quads; ++q) {
        const float x = static_cast<float>((q * 3) % 1020);
        const float y = static_cast<float>(((q * 3) / 1020 * 3) % 765);
        const float px[6] = {x, x + 2, x, x, x + 2, x + 2};
        const float py[6] = {y, y, y + 2, y + 2, y, y + 2};
        for (int i = 0; i < 6; ++i) {
            vertices[static_cast<size_t>(q * 6 + i)] =
                zel::Vertex{px[i], py[i], 0, 0, 255, 255, 255, 255};
        }
    }
    zel::RenderTarget& batch = zel::Renderer::instance().batch;
    for (auto _ : state) {
        for (int64_t q = 0; q < quads; ++q) {
            batch.draw(&vertices[static_cast<size_t>(q * 6)], 6, material);
        }
        batch.flush();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * quads);
}

void treeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"objects", "nested"});
    for (int64_t n : {10000, 100000}) {
        for (int64_t nested : {0, 1}) b->Args({n, nested});
    }
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_Update)->Apply(treeArgs);
BENCHMARK(BM_Render)->Apply(treeArgs);
BENCHMARK(BM_UpdateAndRenderSpinning)->Apply(treeArgs);
BENCHMARK(BM_BatchDrawQuad)
    ->ArgName("quads")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
