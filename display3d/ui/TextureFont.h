#pragma once
// Text in the scene: the font's characters painted into one texture (the
// glyph atlas) and drawn as textured quads in model units.

#include <QOpenGLBuffer>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QString>
#include <memory>

#include "display3d/GlyphAtlas.h"
#include "display3d/ui/Mesh.h"

namespace kst::display3d {

class CTextureFont {
public:
    static constexpr unsigned kBold = 1;
    static constexpr unsigned kItalic = 2;
    static constexpr unsigned kDepthTest = 4;

    CTextureFont(const QString& face, int nPointHeight, unsigned nStyle);
    ~CTextureFont();

    // Builds the atlas and its texture for the current context; false when
    // the texture cannot be made. `fDotsPerInch` is the screen's.
    bool InitDeviceObjects(QOpenGLFunctions_3_3_Core* gl, float fDotsPerInch);
    bool RestoreDeviceObjects();
    void InvalidateDeviceObjects();
    void DeleteDeviceObjects();

    // Draws a text with the shader's current material; kText* flags.
    void Render3DText(CSceneShader& shader, const std::string& text, unsigned nFlags);
    const AtlasLayout& Atlas() const { return m_atlas; }
    // The painted atlas, white characters whose alpha follows the coverage.
    const QImage& AtlasImage() const { return m_image; }

private:
    QString m_face;
    int m_nHeight = 8;
    unsigned m_nStyle = 0;
    float m_fDpi = 96.0f;
    QOpenGLFunctions_3_3_Core* m_gl = nullptr;  // not owned
    AtlasLayout m_atlas;
    QImage m_image;
    std::unique_ptr<QOpenGLTexture> m_texture;
    QOpenGLVertexArrayObject m_vao;
    QOpenGLBuffer m_vertices{QOpenGLBuffer::VertexBuffer};
};

}  // namespace kst::display3d
