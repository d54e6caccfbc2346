#include "game/flow/BackdropLayer.h"

#include <algorithm>

#include "game/flow/Backdrop.h"
#include "zel/core/Geometry.h"
#include "zel/core/Screen.h"
#include "zel/display/Bitmap.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"
#include "zel/resources/Image.h"

namespace bricks {

namespace {
constexpr const char* QuadVertexShader = "assets/shaders/Tint.vsh";
constexpr const char* QuadFragmentShader = "assets/shaders/Tint.fsh";
}  // namespace

BackdropLayer::BackdropLayer() : m_quadMaterial(QuadVertexShader, QuadFragmentShader) {
    name = "Backdrop";
    content = new zel::DisplayObject();
    content->name = "BackdropContent";
    // Drawn by the layer into its texture, never by the window's render walk.
    content->visible = false;
    background = new Background();
    aura = new Aura();
    content->addChild(background);
    content->addChild(aura);
    addChild(content);
    m_quadMaterial.blendMode = zel::BlendMode::Opaque;
}

bool BackdropLayer::contentLoading() const {
    auto loading = [](const zel::Bitmap* bitmap) {
        return bitmap->image && !bitmap->image->isReady();
    };
    return loading(background->tile) || loading(aura->quad);
}

void BackdropLayer::refresh(int32_t from, int32_t rows, bool whole) {
    m_cache.beginRows(from, rows, zel::Screen::current().realHeight);
    // The content's own render ignores its visible flag: it is this layer's to draw.
    content->render(worldColor);
    m_cache.endRows();
    m_lastRefresh = Refresh{from, rows, whole};
}

void BackdropLayer::draw() {
    updateWorldMatrix();
    if (!cached) {
        content->render(worldColor);
        return;
    }
    const zel::Screen& screen = zel::Screen::current();
    const int32_t width = screen.realWidth, height = screen.realHeight;
    const bool made = m_cache.prepare(width, height);
    if (!m_cache.isReady()) return;

    // Whole while a picture is loading, and once more in the frame that finds them all ready.
    const bool loading = contentLoading();
    const bool whole = made || loading || m_loadingBefore;
    m_loadingBefore = loading;
    if (whole) {
        refresh(0, height, true);
        m_nextRow = 0;
    } else {
        // Drawing only what changed, the band is most of what changes: half as many rows.
        const int32_t band =
            zel::Renderer::instance().damageTracking() ? RowsPerFrame / 2 : RowsPerFrame;
        const int32_t rows = std::min(band, height - m_nextRow);
        refresh(m_nextRow, rows, false);
        m_nextRow += rows;
        if (m_nextRow >= height) m_nextRow = 0;
    }

    // The texture over the whole window, upright (its row 0 is the window's bottom row).
    zel::Renderer& renderer = zel::Renderer::instance();
    const float w = float(width), h = float(height);
    renderer.coverWindow(zel::Rect{0.0f, 0.0f, w, h});
    m_quadMaterial.texture = m_cache.texture();
    // Opaque: the content took the layer's colour when it was drawn into the texture.
    const zel::Color::Bytes c = zel::Color{1.0f, 1.0f, 1.0f, 1.0f}.toBytes();
    zel::Vertex* v = renderer.batch.appendTriangles(2, m_quadMaterial);
    const zel::Vertex corners[6] = {
        {0.0f, h, 0.0f, 0.0f, c.r, c.g, c.b, c.a}, {w, h, 1.0f, 0.0f, c.r, c.g, c.b, c.a},
        {w, 0.0f, 1.0f, 1.0f, c.r, c.g, c.b, c.a}, {0.0f, h, 0.0f, 0.0f, c.r, c.g, c.b, c.a},
        {w, 0.0f, 1.0f, 1.0f, c.r, c.g, c.b, c.a}, {0.0f, 0.0f, 0.0f, 1.0f, c.r, c.g, c.b, c.a},
    };
    std::copy(std::begin(corners), std::end(corners), v);
}

}  // namespace bricks
