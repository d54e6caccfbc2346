// Cost per particle of one emitter's frame, update plus vertex writing, for 10,000 and 100,000
// live particles, beside a plain loop over arrays that does the same arithmetic (the limit of
// this design on the CPU). A third figure adds the draw call on a headless GL context (Mesa
// llvmpipe), whose rasterising then dominates.
//
//   bench_particles [--benchmark_filter=...]
//
// Read per_particle side by side: Emitter/N against Baseline/N from the same run.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "gbench/HeadlessGl.h"
#include "platform/HeadlessContext.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Geometry.h"
#include "zel/core/Random.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/particles/Emitter.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace {

// Seconds per simulated frame. It goes to FrameStepper for the emitter and is dt in the plain
// loop, so both sides advance by the same amount.
constexpr float Step = 1.0f / 60.0f;

// Every part of the particle update at work: radial acceleration, gravity, a scale change,
// a colour blend and a spin; nothing dies during a run.
zel::particles::EmitterDefinition definition(const std::string& file) {
    zel::particles::EmitterDefinition d;
    d.systemType = 0;
    d.emission = 0;  // the population is made by emit() and stays as it is
    d.file = file;
    // At 1/60 s a frame, a million frames come to about 16,667 s, a tiny part of this lifetime.
    // The blends are still computed each frame but stay very near their start values.
    d.particleLifeTimeMin = d.particleLifeTimeMax = 1.0e9f;
    d.velocityMin = 20.0f;
    d.velocityMax = 80.0f;
    d.spread = 360.0f;
    d.gravityMin = d.gravityMax = 10.0f;
    d.radialAccelerationMin = d.radialAccelerationMax = 0.001f;
    d.scaleStart = 1.0f;
    d.scaleEnd = 0.5f;
    d.colorStart = zel::Color{1.0f, 0.9f, 0.5f, 1.0f};
    d.colorEnd = zel::Color{1.0f, 0.2f, 0.0f, 0.0f};
    d.spinStart = 0.0f;
    d.spinEnd = 6.0f;
    d.spinVar = 2.0f;
    return d;
}

// Owns an emitter filled before timing starts, so creating the particles stays out of the measured
// loop.
struct Scene {
    explicit Scene(int64_t count, const std::string& file = "")
        : emitter(new zel::particles::Emitter(definition(file))) {
        board.addChild(emitter);
        emitter->setPosition(512.0f, 384.0f);
        for (int64_t i = 0; i < count; ++i) emitter->emit();
    }
    ~Scene() {
        // Detached first, so that board, whose own destructor runs after this body, no longer
        // lists a destroyed child.
        board.detachChild(emitter);
        zel::DisplayObject::destroyTree(emitter);
    }
    zel::DisplayObject board;
    zel::particles::Emitter* emitter;
};

// Call it after the timed loop, with range(0) as the particle count. The inverted rate is time
// over particles: 100 frames of 10,000 particles in 0.1 s give 1e-7 s, or 100 ns.
void setCounters(benchmark::State& state) {
    // Seconds of this benchmark's time per particle per frame, printed with an SI prefix ("ns").
    state.counters["per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Emitter(benchmark::State& state) {
    zel::FrameStepper::setStep(Step);
    Scene scene(state.range(0));
    for (auto _ : state) {
        scene.emitter->update();
        // Keeps the result of writeVertices() in use, so the compiler cannot drop the work that
        // makes it.
        benchmark::DoNotOptimize(scene.emitter->writeVertices());
        benchmark::ClobberMemory();
    }
    setCounters(state);
}

// The same particles as plain arrays, the same update and the same six vertices each.
struct Arrays {
    explicit Arrays(int64_t n) : count(size_t(n)) {
        // Zero is the real starting value for age, rx, ry and rotation. ax stays zero for the
        // whole run, as gravity here acts on y alone.
        for (auto* v : {&ax, &ay, &vx, &vy, &radial, &rx, &ry, &scaleFrom, &scaleTo, &spinFrom,
                        &spinTo, &age, &lifetime, &x, &y, &scale, &rotation}) {
            v->assign(count, 0.0f);
        }
        colorStart.assign(count, zel::Color{1.0f, 0.9f, 0.5f, 1.0f});
        colorEnd.assign(count, zel::Color{1.0f, 0.2f, 0.0f, 0.0f});
        color.assign(count, zel::Color{});
        for (size_t i = 0; i < count; ++i) {
            // A direction anywhere on the circle and a speed from 20 up to 80, matching the spread
            // and velocity range in definition().
            const float a = zel::random01() * 6.2831855f, s = 20.0f + zel::random01() * 60.0f;
            vx[i] = s * std::cos(a);
            vy[i] = s * std::sin(a);
            ay[i] = 10.0f;
            radial[i] = 0.001f;
            lifetime[i] = 1.0e9f;
            scaleFrom[i] = 1.0f;
            scaleTo[i] = 0.5f;
            spinFrom[i] = zel::random01() * 2.0f - 1.0f;
            spinTo[i] = 6.0f + zel::random01() * 2.0f - 1.0f;
            x[i] = 512.0f;
            y[i] = 384.0f;
            scale[i] = 1.0f;
        }
        // Six vertices per particle: twelve floats for x and y pairs, and one packed colour for
        // each vertex. Sized once here, so the timed loop never allocates.
        positions.resize(count * 12);
        texCoords.resize(count * 12);
        colors.resize(count * 6);
    }
    size_t count;
    std::vector<float> ax, ay, vx, vy, radial, rx, ry, scaleFrom, scaleTo, spinFrom, spinTo, age,
        lifetime, x, y, scale, rotation;
    std::vector<zel::Color> colorStart, colorEnd, color;
    std::vector<float> positions, texCoords;
    std::vector<uint32_t> colors;
};

void BM_Baseline(benchmark::State& state) {
    Arrays p(state.range(0));
    // Half the quad's width and height, so a particle at scale 1 covers 32 x 32 units.
    const float dt = Step, hw = 16.0f, hh = 16.0f;
    // The 2D part of an identity matrix, standing for the parent's transform: tx comes out as p.x
    // and ty as p.y.
    const float m0 = 1.0f, m1 = 0.0f, m4 = 0.0f, m5 = 1.0f, m12 = 0.0f, m13 = 0.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < p.count; ++i) {
            if (p.age[i] > p.lifetime[i]) continue;
            const float k = p.radial[i] * 50.0f;
            // rx and ry build up from frame to frame and must read the velocity before it changes
            // below. With vx at 60, k is 0.05 and rx grows by 60 * 0.05 / 60 = 0.05 in a frame.
            p.rx[i] += p.vx[i] * k * dt;
            p.ry[i] += p.vy[i] * k * dt;
            p.vx[i] = p.vx[i] + p.rx[i] * dt + p.ax[i] * dt;
            p.vy[i] = p.vy[i] + p.ry[i] * dt + p.ay[i] * dt;
            // Taken before age advances, so the first frame has t = 0 and blends to exactly the
            // start values.
            const float t = p.age[i] / p.lifetime[i], s = 1.0f - t;
            if (p.scaleFrom[i] != p.scaleTo[i]) p.scale[i] = s * p.scaleFrom[i] + t * p.scaleTo[i];
            zel::Color& c = p.color[i];
            c.r = p.colorStart[i].r * s + p.colorEnd[i].r * t;
            c.g = p.colorStart[i].g * s + p.colorEnd[i].g * t;
            c.b = p.colorStart[i].b * s + p.colorEnd[i].b * t;
            c.a = p.colorStart[i].a * s + p.colorEnd[i].a * t;
            p.age[i] += dt;
            // Radians to degrees with the sign turned; the vertex pass converts back. At t = 0 a
            // spinFrom of 0.5 gives about -28.65 degrees, then a rho of -0.5.
            p.rotation[i] = (p.spinFrom[i] * s + p.spinTo[i] * t) * -57.295776f;
            // Moves by the velocity already updated in this frame.
            p.x[i] += p.vx[i] * dt;
            p.y[i] += p.vy[i] * dt;
        }
        for (size_t i = 0; i < p.count; ++i) {
            const float rho = p.rotation[i] * (3.14159265f / 180.0f);
            const float cs = std::cos(rho), sn = std::sin(rho);
            const float l00 = p.scale[i] * cs, l01 = p.scale[i] * sn;
            const float l10 = -p.scale[i] * sn, l11 = p.scale[i] * cs;
            // (ax, ay) and (bx, by) run from the centre to the middle of two adjacent sides; each
            // corner adds or subtracts both. Unrotated at scale 1 around (512, 384), they are (16,
            // 0) and (0, 16), giving a first corner of (496, 400) and a third of (528, 368).
            const float ax = (m0 * l00 + m4 * l01) * hw, ay = (m1 * l00 + m5 * l01) * hw;
            const float bx = (m0 * l10 + m4 * l11) * hh, by = (m1 * l10 + m5 * l11) * hh;
            const float tx = m0 * p.x[i] + m4 * p.y[i] + m12, ty = m1 * p.x[i] + m5 * p.y[i] + m13;
            float* pos = &p.positions[i * 12];
            pos[0] = tx - ax + bx;
            pos[1] = ty - ay + by;
            pos[2] = tx + ax + bx;
            pos[3] = ty + ay + by;
            pos[4] = tx + ax - bx;
            pos[5] = ty + ay - by;
            // The second triangle starts at the first one's last corner and ends at its first, so
            // the two share a diagonal.
            pos[6] = pos[4];
            pos[7] = pos[5];
            pos[8] = tx - ax - bx;
            pos[9] = ty - ay - by;
            pos[10] = pos[0];
            pos[11] = pos[1];
            float* uv = &p.texCoords[i * 12];
            uv[0] = 0.0f;
            uv[2] = 1.0f;
            uv[4] = 1.0f;
            uv[6] = 1.0f;
            uv[8] = 0.0f;
            uv[10] = 0.0f;
            // Packed once per particle and copied to its six vertices.
            const uint32_t packed = p.color[i].toPacked();
            for (int v = 0; v < 6; ++v) p.colors[i * 6 + v] = packed;
        }
        benchmark::ClobberMemory();
    }
    setCounters(state);
}

// A small soft dot, ready to draw.
std::string dotPicture() {
    // Built on the first call only; later calls return the same path without writing or loading
    // again.
    static const std::string path = [] {
        const std::string file = "/tmp/zel-bench-dot-" + std::to_string(getpid()) + ".png";
        std::vector<uint8_t> rgba(8 * 8 * 4, 255);
        for (int i = 0; i < 64; ++i) {
            const float dx = float(i % 8) - 3.5f, dy = float(i / 8) - 3.5f;
            // Alpha falls with squared distance from the centre: 248 in the four middle pixels. A
            // corner works out at -51.25, which fmax lifts to 0 because converting a negative
            // float to uint8_t is undefined.
            rgba[size_t(i) * 4 + 3] =
                uint8_t(std::fmax(0.0f, 255.0f - 50.0f * (dx * dx + dy * dy) / 4.0f));
        }
        if (!zel::platform::writeRgbaPng(file, rgba.data(), 8, 8))
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
        zel::Image* image = zel::getImage(file, GL_CLAMP_TO_EDGE);
        // Readiness is reached through update(), so the wait has to keep calling it.
        for (int i = 0; i < 10000 && !image->isReady(); ++i) {
            zel::ResourceManager::instance().update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Removed only after the wait, as loading needs the file.
        unlink(file.c_str());
        return file;
    }();
    return path;
}

void BM_EmitterWithDraw(benchmark::State& state) {
    // Comes first because dotPicture() loads an image, and drawing needs the context.
    if (!bench::haveGlContext(state)) return;
    zel::FrameStepper::setStep(Step);
    Scene scene(state.range(0), dotPicture());
    for (auto _ : state) {
        scene.emitter->update();
        scene.emitter->draw();
        // Waits for the drawing to end, so each frame's rasterising is counted in its own
        // iteration.
        glFinish();
    }
    setCounters(state);
}

}  // namespace

BENCHMARK(BM_Emitter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// Keep these sizes equal to BM_Emitter's, or the figures no longer pair up.
BENCHMARK(BM_Baseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// Wall time: llvmpipe rasterises on its own threads.
BENCHMARK(BM_EmitterWithDraw)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
