/*
 * Paints a font's characters into an atlas image, uploads that as a texture and draws strings from
 * it as batches of textured triangles. InitDeviceObjects builds the atlas and texture, and
 * RestoreDeviceObjects then makes the vertex buffer with the context Init stored; Render3DText
 * draws nothing until both exist. InvalidateDeviceObjects drops only the buffer side, so a later
 * Restore is enough to draw again.
 */
#include "display3d/ui/TextureFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLFunctions_3_3_Core>
#include <QPainter>
#include <cmath>

#include "display3d/ui/SceneShader.h"

namespace kst::display3d {

namespace {

constexpr int kBufferVertices = 300;  // 9600 bytes, flushed at 98 triangles
// A quad adds two triangles, so a batch goes from 98, which is not yet flushed, to 100. That is
// 300 vertices, exactly the buffer's size; a higher limit would write past its end.
constexpr int kFlushTriangles = 98;

QFont MakeFont(const QString& face, int nPoints, unsigned nStyle, float fDpi, float fScale) {
    // 12 points at 96 dots per inch and scale 1 give 12 * 96 / 72 = 16 pixels. The lower bound of
    // 1 is there because Qt rejects a pixel size of zero.
    QFont font(face);
    // The pixel height of the point size on this screen at the text scale.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(nPoints * fDpi * fScale / 72.0f))));
    font.setBold(nStyle & CTextureFont::kBold);
    font.setItalic(nStyle & CTextureFont::kItalic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

FontMetrics Measure(const QFont& font) {
    const QFontMetrics fm(font);
    FontMetrics m;
    for (int c = kFirstGlyph; c <= kLastGlyph; ++c)
        m.anWidth[static_cast<std::size_t>(c - kFirstGlyph)] = fm.horizontalAdvance(QChar(c));
    m.nLineHeight = fm.height();
    m.nXHeight = fm.boundingRect(QChar('x')).height();
    return m;
}

}  // namespace

CTextureFont::CTextureFont(const QString& face, int nPointHeight, unsigned nStyle)
    : m_face(face), m_nHeight(nPointHeight), m_nStyle(nStyle) {}

// Freeing the texture and buffer needs the context they were made in to be current.
CTextureFont::~CTextureFont() { DeleteDeviceObjects(); }

bool CTextureFont::InitDeviceObjects(QOpenGLFunctions_3_3_Core* gl, float fDotsPerInch) {
    m_gl = gl;
    m_fDpi = fDotsPerInch > 0.0f ? fDotsPerInch : 96.0f;
    GLint nMax = 0;
    gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
    m_atlas = BuildAtlas(
        [&](float fScale) {
            return Measure(MakeFont(m_face, m_nHeight, m_nStyle, m_fDpi, fScale));
        },
        nMax);
    // The painting font must use the scale the atlas settled on, or the characters would not match
    // the cells measured for them.
    const QFont font = MakeFont(m_face, m_nHeight, m_nStyle, m_fDpi, m_atlas.fTextScale);
    QImage painted(m_atlas.nWidth, m_atlas.nHeight, QImage::Format_RGB32);
    painted.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels are read back.
        QPainter p(&painted);
        p.setFont(font);
        p.setPen(Qt::white);
        // drawText places the baseline, while a glyph cell gives its top, so the ascent is added.
        const int nAscent = QFontMetrics(font).ascent();
        for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
            const GlyphRect& g = m_atlas.glyphs[static_cast<std::size_t>(c - kFirstGlyph)];
            p.drawText(g.nX, g.nY + nAscent, QString(QChar(c)));
        }
    }
    // Each texel's alpha is the top four bits of the painted blue, its
    // colour white; a texel of alpha 0 is all 0.
    m_image = QImage(m_atlas.nWidth, m_atlas.nHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < m_atlas.nHeight; ++y)
        for (int x = 0; x < m_atlas.nWidth; ++x) {
            // Multiplying by 17 spreads the 16 levels over 0 to 255: a blue of 200 gives 12, then
            // 204, and 255 gives 15, then 255.
            const int nAlpha = (qBlue(painted.pixel(x, y)) >> 4) * 17;
            m_image.setPixel(x, y, nAlpha ? qRgba(255, 255, 255, nAlpha) : qRgba(0, 0, 0, 0));
        }
    m_texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
    m_texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    m_texture->setSize(m_atlas.nWidth, m_atlas.nHeight);
    m_texture->setMipLevels(1);
    m_texture->allocateStorage();
    if (!m_texture->isCreated()) return false;
    m_texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, m_image.constBits());
    m_texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    return true;
}

bool CTextureFont::RestoreDeviceObjects() {
    if (!m_gl) return false;
    m_vao.create();
    // The array object is bound first so that it records the buffer and vertex layout set up
    // below; drawing then only has to bind it.
    m_vao.bind();
    if (!m_vertices.create()) return false;
    m_vertices.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    m_vertices.bind();
    m_vertices.allocate(kBufferVertices * static_cast<int>(sizeof(SceneVertex)));
    SetSceneVertexLayout(m_gl);
    m_vao.release();
    return true;
}

void CTextureFont::InvalidateDeviceObjects() {
    m_vertices.destroy();
    m_vao.destroy();
}

void CTextureFont::DeleteDeviceObjects() {
    InvalidateDeviceObjects();
    m_texture.reset();
}

void CTextureFont::Render3DText(CSceneShader& shader, const std::string& text, unsigned nFlags) {
    if (!m_texture || !m_vertices.isCreated() || !m_gl) return;
    const bool bDepth = m_nStyle & kDepthTest;
    if (!bDepth) m_gl->glDisable(GL_DEPTH_TEST);
    if (nFlags & kTextTwoSided) m_gl->glDisable(GL_CULL_FACE);
    // Filtering is a property of the shared texture, so it is set anew for each text.
    m_texture->setMinMagFilters(
        (nFlags & kTextFiltered) ? QOpenGLTexture::Linear : QOpenGLTexture::Nearest,
        (nFlags & kTextFiltered) ? QOpenGLTexture::Linear : QOpenGLTexture::Nearest);
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_texture->bind();
    shader.SetTextured(true);
    m_vao.bind();
    m_vertices.bind();

    std::vector<SceneVertex> batch;
    // Each flush overwrites the buffer from its start and empties the batch.
    auto flush = [&] {
        if (batch.empty()) return;
        m_vertices.write(0, batch.data(), static_cast<int>(batch.size() * sizeof(SceneVertex)));
        m_gl->glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        batch.clear();
    };
    for (const TextQuad& q : LayOutText(m_atlas, text, nFlags)) {
        // Clockwise seen from -z, the text's front.
        const SceneVertex a{q.x0, q.y0, 0, 0, 0, -1, q.u0, q.v0};
        const SceneVertex b{q.x0, q.y1, 0, 0, 0, -1, q.u0, q.v1};
        const SceneVertex c{q.x1, q.y0, 0, 0, 0, -1, q.u1, q.v0};
        const SceneVertex d{q.x1, q.y1, 0, 0, 0, -1, q.u1, q.v1};
        // Both triangles share the edge b-c and wind the same way, so culling treats the whole
        // quad alike.
        batch.insert(batch.end(), {a, b, c, d, c, b});
        if (static_cast<int>(batch.size()) / 3 > kFlushTriangles) flush();
    }
    flush();
    m_vao.release();
    m_texture->release();
    shader.SetTextured(false);
    // Culling and depth testing are left on whatever their state was before the call.
    m_gl->glEnable(GL_CULL_FACE);
    m_gl->glEnable(GL_DEPTH_TEST);
}

}  // namespace kst::display3d
