// What text costs on the CPU, with the glyphs already in the atlas:
//
//   MeasureText/N       TTFFont::measureText of an N-character ASCII paragraph, per call
//   AdvanceLoop/N       the limit beside it: a plain loop summing the same characters' advances
//                       from an array (then scaled and truncated as the measure is)
//   WrapText/2000       wrapping the 2,000-character paragraph into a 400-pixel line, per call
//   DrawTextFields/100  one frame of 100 single-line text fields of 20 characters each: the render
//                       walk and every draw call, then glFinish; "draws" is the draw calls a frame
//
//   bench_text [--benchmark_filter=...]
//
// Runs on a headless GL context (Mesa llvmpipe); the llvmpipe thread count is in the context block.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/GlDrawCounter.h"
#include "gbench/HeadlessGl.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/display/FontCache.h"
#include "zel/display/TextField.h"
#include "zel/display/TextLayout.h"
#include "zel/render/Renderer.h"
#include "zel/render/TTFFont.h"

namespace {

const char* const kFont = "assets/fonts/Neuropol-Regular.ttf";

// Words of 2 to 9 letters with single spaces, the same text every run.
std::string paragraph(size_t length) {
    std::string text;
    uint32_t seed = 7;
    while (text.size() < length) {
        seed = seed * 1103515245u + 12345u;
        const size_t word = 2 + (seed >> 16) % 8;
        for (size_t i = 0; i < word && text.size() < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += char('a' + (seed >> 16) % 26);
        }
        if (text.size() < length) text += ' ';
    }
    return text;
}

zel::TTFFont* font() {
    static zel::TTFFont* f = bench::glContext() ? new zel::TTFFont(kFont, 20.0f) : nullptr;
    return f;
}

void BM_MeasureText(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    const std::string text = paragraph(size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(font()->measureText(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AdvanceLoop(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    // The unscaled advances of the paragraph's characters, read from the font file once.
    std::ifstream in(kFont, std::ios::binary);
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data.data(), 0);
    int32_t advances[128] = {};
    for (int c = 0; c < 128; ++c) {
        int a = 0, b = 0;
        stbtt_GetCodepointHMetrics(&info, c, &a, &b);
        advances[c] = a;
    }
    const float scale = font()->scale();
    const std::string text = paragraph(size_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        int32_t sum = 0;
        for (const char c : text) sum += advances[static_cast<unsigned char>(c) & 0x7F];
        benchmark::DoNotOptimize(int32_t(float(sum) * scale));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapText(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    const std::string text = paragraph(size_t(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> wrapped = zel::wrapText(*font(), text, 400.0f);
        lines = wrapped.size();
        benchmark::DoNotOptimize(wrapped.data());
    }
    state.counters["lines"] = double(lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DrawTextFields(benchmark::State& state) {
    if (!bench::haveGlContext(state)) return;
    zel::DisplayObject stage;
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        auto* field = new zel::TextField(kFont, 20.0f, 0.0f);
        field->text = paragraph(40).substr(size_t(i % 20), 20);
        field->width = 300.0f;
        field->setPosition(float(i % 4) * 250.0f, float(i / 4) * 30.0f);
        stage.addChild(field);
    }
    const uint64_t drawsBefore = bunny::glDrawCalls();
    for (auto _ : state) {
        stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
        glFinish();
    }
    state.counters["draws"] =
        double(bunny::glDrawCalls() - drawsBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    for (zel::DisplayObject* child : std::vector<zel::DisplayObject*>(stage.children)) {
        stage.detachChild(child);
        zel::DisplayObject::destroyTree(child);
    }
}

}  // namespace

BENCHMARK(BM_MeasureText)->ArgName("chars")->Arg(20)->Arg(2000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AdvanceLoop)->ArgName("chars")->Arg(20)->Arg(2000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WrapText)->ArgName("chars")->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTextFields)->ArgName("fields")->Arg(100)->Unit(benchmark::kMicrosecond);
