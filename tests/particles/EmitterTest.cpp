// The particle simulation without drawing: when each strategy emits with the frame step set
// exactly, how a particle is born (the draws from the shared random source, in their order),
// how it moves, blends and turns, and when it is removed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/display/DisplayObject.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"
#include "zel/particles/Particle.h"

using zel::particles::Emitter;
using zel::particles::EmitterDefinition;

namespace {

// A definition whose particles live long and stand still unless a case says otherwise.
EmitterDefinition still(int32_t systemType, int32_t emission) {
    EmitterDefinition d;
    d.systemType = systemType;
    d.emission = emission;
    d.particleLifeTimeMin = d.particleLifeTimeMax = 1000.0f;
    d.velocityMin = d.velocityMax = 0.0f;
    return d;
}

class EmitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zel::FrameStepper::setGameTime(100.0f);
        zel::FrameStepper::setStep(0.0f);
    }
    // One frame as the application runs it: the game time advances, then the update walk.
    static void frame(zel::DisplayObject& object, float step) {
        zel::FrameStepper::setStep(step);
        zel::FrameStepper::setGameTime(zel::FrameTime::current().gameTime + step);
        object.update();
    }
};

TEST_F(EmitterTest, StrategiesEmitOnTheirScheduleAndStartResetsThem) {
    struct Case {
        const char* name;
        EmitterDefinition definition;
        float step;
        std::vector<size_t> counts;            // particles after each frame
        std::vector<size_t> countsAfterStart;  // then start(), and the frames after it
    };
    EmitterDefinition timed = still(1, 4);
    timed.systemLifeTime = 1.0f;
    EmitterDefinition lowPaced = still(3, 1);
    lowPaced.lowPaceEmissionMin = lowPaced.lowPaceEmissionMax = 2;
    const std::vector<size_t> everyTwoSeconds = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    const Case cases[] = {
        {"explosive 20", still(2, 20), 0.05f, {20, 20, 20}, {40, 40}},
        {"continuous 10 at 0.05 s: one every other frame",
         still(0, 10),
         0.05f,
         {0, 1, 1, 2, 2, 3, 3, 4},
         {4, 5, 5}},
        {"timed for 1 s, 4 a second", timed, 0.25f, {1, 2, 3, 3, 3}, {4, 5, 6, 6, 6}},
        {"low-paced, pauses of exactly 2 s", lowPaced, 0.25f, everyTwoSeconds, {2, 2, 2}},
        {"unknown strategy 7 emits nothing", still(7, 20), 0.05f, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emitter emitter(c.definition);
        EXPECT_EQ(emitter.drawnCount, 0);
        std::vector<size_t> counts, afterStart;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            frame(emitter, c.step);
            counts.push_back(emitter.particleCount());
        }
        emitter.start();
        for (size_t i = 0; i < c.countsAfterStart.size(); ++i) {
            frame(emitter, c.step);
            afterStart.push_back(emitter.particleCount());
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(afterStart, c.countsAfterStart);
    }
}

// A copy of the process-wide source's generator, brought into step with it by watching its
// output, so a test knows which numbers the next draws give.
class SourceReplica {
  public:
    SourceReplica() {
        int32_t seen[4];
        for (int32_t& s : seen) s = zel::random15();
        // The output is 15 bits of the 32-bit state: try every value of the other 17.
        for (uint32_t rest = 0; rest < (1u << 17); ++rest) {
            uint32_t state = (rest >> 16) << 31 | uint32_t(seen[0]) << 16 | (rest & 0xFFFFu);
            bool matches = true;
            for (int i = 1; i < 4 && matches; ++i) matches = advance(state) == seen[i];
            if (matches) {
                m_state = state;
                m_synced = true;
                return;
            }
        }
    }
    bool synced() const { return m_synced; }
    int32_t next() { return advance(m_state); }
    float next01() { return static_cast<float>(next()) / 32767.0f; }

  private:
    static int32_t advance(uint32_t& state) {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state / 65536u) % 32768u);
    }
    uint32_t m_state = 0;
    bool m_synced = false;
};

TEST_F(EmitterTest, BirthDrawsEachRangeFromTheSharedSourceInOrder) {
    EmitterDefinition d;
    d.systemType = 0;
    d.emission = 0;  // births only by emit() below
    d.gravityMin = 10.0f;
    d.gravityMax = 30.0f;
    d.spread = 90.0f;
    d.velocityMin = 100.0f;
    d.velocityMax = 200.0f;
    d.velocityNormDirX = 0.0f;
    d.velocityNormDirY = -2.0f;  // not normalised: doubles the speed
    d.radialAccelerationMin = -1.0f;
    d.radialAccelerationMax = 3.0f;
    d.particleLifeTimeMin = 0.5f;
    d.particleLifeTimeMax = 2.5f;
    d.scaleStart = 3.0f;
    d.scaleEnd = 1.0f;
    d.scaleVar = 0.5f;
    d.spinStart = 1.0f;
    d.spinEnd = 2.0f;
    d.spinVar = 0.5f;
    d.spawnType = 2;
    d.spawnAreaWidth = 40.0f;
    d.spawnAreaHeight = 20.0f;
    Emitter emitter(d);
    emitter.setPosition(300.0f, 200.0f);

    SourceReplica source;
    ASSERT_TRUE(source.synced());
    emitter.emit();  // with a frame step of 0 its first update changes nothing it drew
    ASSERT_EQ(emitter.particleCount(), 1u);
    const zel::particles::Particle& p = emitter.particle(0);

    const float g = 10.0f + source.next01() * 20.0f;
    const float a = -45.0f + source.next01() * 90.0f;
    const float s = 100.0f + source.next01() * 100.0f;
    const float radial = -1.0f + source.next01() * 4.0f;
    const float lifetime = 0.5f + source.next01() * 2.0f;
    const float j = 2.0f * 0.5f * source.next01();
    const float spinFrom = 0.5f * source.next01() - 0.25f + 1.0f;
    const float spinTo = 0.5f * source.next01() - 0.25f + 2.0f;
    const float x = 300.0f + source.next01() * 40.0f - 20.0f;
    const float y = 200.0f + source.next01() * 20.0f - 10.0f;
    EXPECT_EQ(zel::random15(), source.next()) << "the birth drew more or fewer than 10 numbers";

    EXPECT_EQ(p.ax, 0.0f);
    EXPECT_FLOAT_EQ(p.ay, g);
    const float radians = a * 0.017453292f;
    EXPECT_NEAR(p.vx, 2.0f * s * std::sin(radians), 1e-3f);
    EXPECT_NEAR(p.vy, -2.0f * s * std::cos(radians), 1e-3f);
    EXPECT_FLOAT_EQ(p.radialAcceleration, radial);
    EXPECT_FLOAT_EQ(p.lifetime, lifetime);
    EXPECT_FLOAT_EQ(p.scaleFrom, 3.0f - j);
    EXPECT_FLOAT_EQ(p.scaleTo, 1.0f + j);
    EXPECT_FLOAT_EQ(p.spinFrom, spinFrom);
    EXPECT_FLOAT_EQ(p.spinTo, spinTo);
    EXPECT_FLOAT_EQ(p.x, x);
    EXPECT_FLOAT_EQ(p.y, y);
}

TEST_F(EmitterTest, BirthDrawsOnlyWhatTheDefinitionUses) {
    struct Case {
        const char* name;
        std::function<void(EmitterDefinition&)> set;
        int draws;
    };
    const Case cases[] = {
        {"point", [](EmitterDefinition&) {}, 8},
        {"orientated: no spins", [](EmitterDefinition& d) { d.orientated = true; }, 6},
        {"rectangle: x then y", [](EmitterDefinition& d) { d.spawnType = 5; }, 10},
        {"ellipse",
         [](EmitterDefinition& d) {
             d.spawnType = 1;
             d.spawnAreaWidth = 8.0f;
         },
         10},
        {"ellipse of no size: no angle", [](EmitterDefinition& d) { d.spawnType = 1; }, 9},
        {"animated, first frame random", [](EmitterDefinition& d) { d.animated = true; }, 9},
        {"animated from frame 0",
         [](EmitterDefinition& d) {
             d.animated = true;
             d.firstFrameRandom = false;
         },
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterDefinition d = still(0, 0);
        c.set(d);
        Emitter emitter(d);
        SourceReplica source;
        ASSERT_TRUE(source.synced());
        emitter.emit();
        for (int i = 0; i < c.draws; ++i) source.next();
        EXPECT_EQ(zel::random15(), source.next());
    }
}

TEST_F(EmitterTest, EllipseBirthsLieInsideTheEllipse) {
    struct Case {
        float w, h;
    };
    for (const Case& c : {Case{80.0f, 20.0f}, Case{10.0f, 60.0f}, Case{30.0f, 30.0f}}) {
        EmitterDefinition d = still(2, 300);
        d.spawnType = 1;
        d.spawnAreaWidth = c.w;
        d.spawnAreaHeight = c.h;
        Emitter emitter(d);
        emitter.setPosition(50.0f, 70.0f);
        frame(emitter, 0.0f);
        ASSERT_EQ(emitter.particleCount(), 300u);
        float maxX = 0.0f, maxY = 0.0f;
        for (size_t i = 0; i < emitter.particleCount(); ++i) {
            const float dx = (emitter.particle(i).x - 50.0f) / (c.w / 2.0f);
            const float dy = (emitter.particle(i).y - 70.0f) / (c.h / 2.0f);
            EXPECT_LE(dx * dx + dy * dy, 1.0001f) << c.w << " x " << c.h;
            maxX = std::fmax(maxX, std::fabs(dx));
            maxY = std::fmax(maxY, std::fabs(dy));
        }
        // Spread over the whole ellipse, not squeezed to a line or a quarter of it.
        EXPECT_GT(maxX, 0.8f);
        EXPECT_GT(maxY, 0.8f);
    }
}

TEST_F(EmitterTest, SpreadZeroGoesStraightAlongTheDirectionAndFullSpreadAllAround) {
    EmitterDefinition up = still(2, 50);
    up.velocityMin = up.velocityMax = 100.0f;
    Emitter straight(up);
    straight.setPosition(10.0f, 20.0f);
    frame(straight, 0.05f);
    for (size_t i = 0; i < straight.particleCount(); ++i) {
        EXPECT_EQ(straight.particle(i).vx, 0.0f);
        EXPECT_EQ(straight.particle(i).vy, -100.0f);
        EXPECT_EQ(straight.particle(i).x, 10.0f);
        EXPECT_FLOAT_EQ(straight.particle(i).y, 20.0f - 5.0f);  // already one step old
    }

    up.spread = 360.0f;
    up.velocityNormDirX = 0.6f;
    up.velocityNormDirY = 0.8f;
    Emitter around(up);
    frame(around, 0.05f);
    int quadrants[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < around.particleCount(); ++i) {
        const zel::particles::Particle& p = around.particle(i);
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 100.0f, 1e-3f);
        ++quadrants[(p.vx < 0.0f ? 1 : 0) + (p.vy < 0.0f ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 0);
}

TEST_F(EmitterTest, ParticleMovesThenBlendsWithTheLifeFractionBeforeTheStep) {
    EmitterDefinition d = still(2, 1);
    d.particleLifeTimeMin = d.particleLifeTimeMax = 1.0f;
    d.gravityMin = d.gravityMax = 8.0f;
    d.scaleStart = 1.0f;
    d.scaleEnd = 3.0f;
    d.colorStart = zel::Color{1.0f, 0.0f, 0.0f, 1.0f};
    d.colorEnd = zel::Color{0.0f, 0.0f, 1.0f, 0.0f};
    d.spinStart = d.spinEnd = 0.5f;
    Emitter emitter(d);
    struct Row {
        float age, y, vy, scale, red;
    };
    // Step 0.25: velocity first (semi-implicit), then the blends at the fraction before the step.
    const Row rows[] = {{0.25f, 0.5f, 2.0f, 1.0f, 1.0f},
                        {0.5f, 1.5f, 4.0f, 1.5f, 0.75f},
                        {0.75f, 3.0f, 6.0f, 2.0f, 0.5f},
                        {1.0f, 5.0f, 8.0f, 2.5f, 0.25f},
                        {1.25f, 7.5f, 10.0f, 3.0f, 0.0f}};  // past its life, kept one more update
    for (const Row& r : rows) {
        frame(emitter, 0.25f);
        ASSERT_EQ(emitter.particleCount(), 1u) << "at age " << r.age;
        const zel::particles::Particle& p = emitter.particle(0);
        SCOPED_TRACE(r.age);
        EXPECT_FLOAT_EQ(p.age, r.age);
        EXPECT_FLOAT_EQ(p.y, r.y);
        EXPECT_FLOAT_EQ(p.vy, r.vy);
        EXPECT_FLOAT_EQ(p.scaleX, r.scale);
        EXPECT_FLOAT_EQ(p.scaleY, r.scale);
        EXPECT_FLOAT_EQ(p.color.r, r.red);
        EXPECT_FLOAT_EQ(p.color.b, 1.0f - r.red);
        EXPECT_FLOAT_EQ(p.rotation, -0.5f * 57.295776f);
    }
    frame(emitter, 0.25f);
    EXPECT_EQ(emitter.particleCount(), 0u);

    d.scaleStart = d.scaleEnd = 2.0f;  // no change: the birth scale holds
    d.scaleVar = 1.0f;
    Emitter same(d);
    for (int i = 0; i < 4; ++i) {
        frame(same, 0.25f);
        EXPECT_EQ(same.particle(0).scaleX, 2.0f);
    }
}

TEST_F(EmitterTest, RadialAccelerationPushesAlongTheVelocity) {
    EmitterDefinition d = still(2, 1);
    d.velocityMin = d.velocityMax = 10.0f;
    d.radialAccelerationMin = d.radialAccelerationMax = 0.02f;  // k = 1
    Emitter emitter(d);
    frame(emitter, 0.5f);
    const zel::particles::Particle& p = emitter.particle(0);
    // rx, ry += v * k * dt = (0, -5); v += r * dt = (0, -12.5).
    EXPECT_FLOAT_EQ(p.ry, -5.0f);
    EXPECT_FLOAT_EQ(p.vy, -12.5f);
    EXPECT_FLOAT_EQ(p.y, -6.25f);
}

TEST_F(EmitterTest, OrientatedParticleTurnsFromStraightDownToItsMotion) {
    struct Case {
        float vx, vy, rotation;
    };
    const Case cases[] = {{0.0f, 5.0f, 0.0f},    {5.0f, 0.0f, -90.0f}, {-5.0f, 0.0f, 90.0f},
                          {0.0f, -5.0f, 180.0f}, {3.0f, 3.0f, -45.0f}, {-3.0f, -3.0f, 135.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << ", " << c.vy);
        zel::particles::Particle p;
        p.orientated = true;
        p.lifetime = 10.0f;
        p.vx = c.vx;
        p.vy = c.vy;
        zel::FrameStepper::setStep(0.1f);
        p.update();
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3f);
        p.vx = p.vy = 0.0f;  // no motion keeps the last direction
        p.update();
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3f);
    }
}

TEST_F(EmitterTest, AnimatedParticleAdvancesOneFrameAtATimeAndWraps) {
    struct Case {
        float step;
        std::vector<int32_t> frames;
    };
    const Case cases[] = {
        {0.125f, {0, 0, 1, 1, 2, 2, 0, 0}},  // a frame lasts 0.25 s; the comparison is strict
        {0.625f, {1, 2, 0, 1, 2}},           // longer steps still advance one frame an update
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        zel::particles::AnimatedParticle p(4, 3, false);
        p.lifetime = 0.5f;  // the animation runs on after the particle's life
        std::vector<int32_t> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            zel::FrameStepper::setStep(c.step);
            p.update();
            frames.push_back(p.frame);
        }
        EXPECT_EQ(frames, c.frames);
    }
    for (int i = 0; i < 50; ++i) {
        zel::particles::AnimatedParticle random(24, 5, true);
        EXPECT_GE(random.frame, 0);
        EXPECT_LT(random.frame, 5);
    }
}

}  // namespace

// A definition file can ask for any emission; an emitter holds a bounded number of particles
// whatever it asks, instead of taking all memory (found by fuzzing the definition reader).
TEST_F(EmitterTest, AbsurdEmissionFillsTheEmitterToItsBoundAndNoFurther) {
    struct Case {
        const char* name;
        int32_t systemType;
    };
    for (const Case& c : {Case{"continuous", 0}, Case{"timed", 1}, Case{"explosive", 2}}) {
        SCOPED_TRACE(c.name);
        Emitter emitter(still(c.systemType, INT32_MAX));
        frame(emitter, 0.05f);
        EXPECT_EQ(emitter.particleCount(), Emitter::MaxParticles);
        frame(emitter, 0.05f);
        EXPECT_EQ(emitter.particleCount(), Emitter::MaxParticles);
    }
}

// Many emitters, each within its own bound, share one bound for all live particles (200
// explosive emitters of a hostile document took gigabytes); particles that end or emitters
// that go give their room back.
TEST_F(EmitterTest, AllEmittersTogetherStayWithinOneBound) {
    const size_t before = Emitter::particlesAlive();
    std::vector<std::unique_ptr<Emitter>> emitters;
    for (int i = 0; i < 200; ++i) {
        emitters.push_back(std::make_unique<Emitter>(still(2, INT32_MAX)));
        frame(*emitters.back(), 0.05f);
    }
    EXPECT_EQ(Emitter::particlesAlive(), Emitter::MaxParticlesAlive);
    size_t held = 0;
    for (const auto& e : emitters) held += e->particleCount();
    EXPECT_EQ(held + before, Emitter::MaxParticlesAlive);
    EXPECT_EQ(emitters[2]->particleCount(), 0u);

    emitters.erase(emitters.begin());
    EXPECT_EQ(Emitter::particlesAlive(), Emitter::MaxParticlesAlive - Emitter::MaxParticles);
    Emitter late(still(2, 10));
    frame(late, 0.05f);
    EXPECT_EQ(late.particleCount(), 10u);
    emitters.clear();
    EXPECT_EQ(Emitter::particlesAlive(), before + 10);
}

TEST_F(EmitterTest, ParticlesWithoutLifetimeEndAtOnceWithFiniteColours) {
    // Records made in code are not checked as files are: the emitter and the particle still
    // keep every value finite (a NaN colour would become bytes through an undefined cast).
    struct Case {
        const char* name;
        float min, max;
    };
    const Case cases[] = {{"zero", 0.0f, 0.0f}, {"negative", -2.0f, -1.0f}, {"mixed", -1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterDefinition d = still(2, 5);
        d.particleLifeTimeMin = c.min;
        d.particleLifeTimeMax = c.max;
        d.colorStart = zel::Color{1.0f, 0.0f, 0.0f, 1.0f};
        d.colorEnd = zel::Color{0.0f, 0.0f, 1.0f, 0.0f};
        Emitter emitter(d);
        frame(emitter, 0.02f);
        ASSERT_EQ(emitter.particleCount(), 5u);
        for (size_t i = 0; i < emitter.particleCount(); ++i) {
            const zel::particles::Particle& p = emitter.particle(i);
            EXPECT_GE(p.lifetime, zel::particles::MinParticleLifeTime);
            for (float v : {p.color.r, p.color.g, p.color.b, p.color.a, p.scaleX, p.rotation}) {
                EXPECT_TRUE(std::isfinite(v));
            }
        }
        frame(emitter, 0.02f);
        EXPECT_EQ(emitter.particleCount(), 0u);
    }
    zel::particles::Particle bare;
    bare.lifetime = 0.0f;
    zel::FrameStepper::setStep(0.02f);
    bare.update();
    EXPECT_TRUE(std::isfinite(bare.color.a));
}
