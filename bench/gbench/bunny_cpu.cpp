// CPU cost per bunny of one bunnymark frame without the GL draw: moving the bunnies, the update
// traversal, and the render traversal in which every bitmap fills the renderer's batch. Beside it
// a plain loop that does the same arithmetic (the motion, a 2D world transform of a translated
// quad under its parent, the four corners, the window cull test, the colour bytes) and writes the
// same six 20-byte vertices per bunny into one reused array.
//
// No GL context is made: the image is built from a real PNG file and marked ready with a
// texture name, and each frame's vertices are dropped from the batch instead of flushed, so the
// batch never reaches GL (it is never flushed with vertices in it).
//
//   bench_bunny_cpu [--benchmark_repetitions=3] [--benchmark_filter=...]
//
// After Google Benchmark's own lines it prints the two side by side, ns per bunny and their
// ratio at each N (medians when the runs are repeated), the figure the framework is held to.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/Bunnymark.h"
#include "platform/HeadlessContext.h"
#include "zel/core/Screen.h"
#include "zel/display/Bitmap.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"
#include "zel/resources/Image.h"

namespace {

// One 32 x 32 image for the whole run, decoded from a PNG file written for it; ready without GL.
zel::Image* bunnyImage() {
    static zel::Image* image = [] {
        char folder[] = "/tmp/bench_bunny_cpu_XXXXXX";
        if (!mkdtemp(folder)) return static_cast<zel::Image*>(nullptr);
        const std::string path = std::string(folder) + "/bunny.png";
        const std::vector<uint8_t> pixels = bunny::makeImage();
        if (!zel::platform::writeRgbaPng(path, pixels.data(), bunny::ImageSize, bunny::ImageSize)) {
            return static_cast<zel::Image*>(nullptr);
        }
        auto* img = new zel::Image(path, 0x812F /* GL_CLAMP_TO_EDGE */);
        img->load();
        img->texture = 1;  // any non-zero name: nothing here draws with it
        img->state.store(zel::Resource::Ready);
        unlink(path.c_str());
        rmdir(folder);
        return img;
    }();
    return image;
}

void setUpScreen() { zel::Screen::setRealSize(bunny::WindowWidth, bunny::WindowHeight); }

// The framework's frame minus GL: move, update traversal, render traversal into the batch.
void BM_FrameworkUpdateAndBatch(benchmark::State& state) {
    setUpScreen();
    zel::Image* image = bunnyImage();
    if (!image || image->width != bunny::ImageSize) {
        state.SkipWithError("the image did not decode");
        return;
    }
    const int n = int(state.range(0));
    zel::DisplayObject stage;
    stage.setScale(zel::Screen::current().scale);
    auto* container = new zel::DisplayObject;
    stage.addChild(container);
    bunny::Flock flock(n);
    std::vector<zel::Bitmap*> bitmaps;
    for (int i = 0; i < n; ++i) {
        auto* bitmap = new zel::Bitmap(image);
        container->addChild(bitmap);
        bitmaps.push_back(bitmap);
    }
    zel::RenderTarget& batch = zel::Renderer::instance().batch;
    size_t vertices = 0;
    for (auto _ : state) {
        flock.step();
        for (size_t i = 0; i < bitmaps.size(); ++i) {
            bitmaps[i]->setPosition(flock.bunnies[i].x, flock.bunnies[i].y);
        }
        stage.update();
        stage.render(zel::Color{});
        vertices = batch.vertices.size();
        benchmark::DoNotOptimize(batch.vertices.data());
        batch.vertices.clear();  // instead of flush: no GL
    }
    if (vertices != size_t(n) * 6)
        state.SkipWithError("the batch did not get six vertices per bunny");
    state.counters["bunnies"] = n;
    state.counters["per_bunny"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    stage.detachChild(container);
    zel::DisplayObject::destroyTree(container);
}

// The same work written as one loop over plain arrays.
void BM_PlainLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    bunny::Flock flock(n);
    std::vector<zel::Vertex> out;
    out.reserve(size_t(n) * 6);
    // The parent's world transform (the stage's scale, the container at the origin) as a 2D
    // affine matrix: x' = a x + c y + tx, y' = b x + d y + ty.
    const float stageScale = zel::Screen::current().scale;
    const float pa = stageScale, pb = 0, pc = 0, pd = stageScale, ptx = 0, pty = 0;
    const float s = float(bunny::ImageSize);
    const float W = float(bunny::WindowWidth), H = float(bunny::WindowHeight);
    const float colour[4] = {1, 1, 1, 1};
    for (auto _ : state) {
        flock.step();
        out.clear();
        for (const bunny::Bunny& bn : flock.bunnies) {
            // world = parent * translate(x, y)
            const float a = pa, b = pb, c = pc, d = pd;
            const float tx = pa * bn.x + pc * bn.y + ptx;
            const float ty = pb * bn.x + pd * bn.y + pty;
            auto at = [&](float lx, float ly) {
                return std::pair<float, float>{a * lx + c * ly + tx, b * lx + d * ly + ty};
            };
            const auto bl = at(0, s), br = at(s, s), tr = at(s, 0), tl = at(0, 0);
            const float minX = std::min({bl.first, br.first, tr.first, tl.first});
            const float maxX = std::max({bl.first, br.first, tr.first, tl.first});
            const float minY = std::min({bl.second, br.second, tr.second, tl.second});
            const float maxY = std::max({bl.second, br.second, tr.second, tl.second});
            if (maxX <= 0 || minX >= W || maxY <= 0 || minY >= H) continue;
            const uint8_t r = uint8_t(colour[0] * 255.0f), g = uint8_t(colour[1] * 255.0f);
            const uint8_t bb = uint8_t(colour[2] * 255.0f), al = uint8_t(colour[3] * 255.0f);
            const zel::Vertex vbl{bl.first, bl.second, 0, 1, r, g, bb, al};
            const zel::Vertex vbr{br.first, br.second, 1, 1, r, g, bb, al};
            const zel::Vertex vtr{tr.first, tr.second, 1, 0, r, g, bb, al};
            const zel::Vertex vtl{tl.first, tl.second, 0, 0, r, g, bb, al};
            out.insert(out.end(), {vbl, vbr, vtr, vbl, vtr, vtl});
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["bunnies"] = n;
    state.counters["per_bunny"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The motion alone, common to both: what neither can avoid.
void BM_MotionOnly(benchmark::State& state) {
    const int n = int(state.range(0));
    bunny::Flock flock(n);
    for (auto _ : state) {
        flock.step();
        benchmark::DoNotOptimize(flock.bunnies.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_bunny"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("N");
    for (int64_t n : {1000, 10000, 100000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_FrameworkUpdateAndBatch)->Apply(sizes);
BENCHMARK(BM_PlainLoop)->Apply(sizes);
BENCHMARK(BM_MotionOnly)->Apply(sizes);

namespace {

// Google Benchmark's console output, then one table: framework and plain loop per N.
class SideBySide : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, as Google Benchmark's own main does by default.
    SideBySide() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // One figure per benchmark and N: the single run, or the median of the repetitions.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!(single || median) || run.error_occurred) continue;
            auto found = run.counters.find("per_bunny");
            if (found == run.counters.end()) continue;
            m_ns[run.run_name.args][run.run_name.function_name] = found->second.value * 1e9;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-10s %14s %14s %10s\n", "N", "framework ns", "plain loop ns", "ratio");
        for (const auto& [args, byName] : m_ns) {
            auto fw = byName.find("BM_FrameworkUpdateAndBatch");
            auto plain = byName.find("BM_PlainLoop");
            if (fw == byName.end() || plain == byName.end()) continue;
            std::printf("%-10s %14.1f %14.1f %9.2fx\n", args.c_str(), fw->second, plain->second,
                        fw->second / plain->second);
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> m_ns;  // args -> benchmark -> ns
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
