#include "display3d/MeshData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "base/FileError.h"
#include "base/Util.h"

namespace kst::display3d {

namespace {

// The model files are DirectX ".x" text files in the subset that
// display3d/tools/make_meshes.py writes: the "xof 0302txt" header, then one
// Mesh object with its vertices (x;y;z;), its faces (n;i,j,k;) and a
// MeshMaterialList of Material objects (diffuse r;g;b;a;; power;
// specular r;g;b;; emissive r;g;b;;). They are read here, not by a general
// importer: a damaged file is then a parse failure and an empty mesh,
// never a fault inside a library. Objects of other kinds inside the mesh
// or a material (normals, texture names) are skipped whole.

enum class Tok { End, Name, Number, Open, Close, Comma, Semicolon, Bad };

class CXTokens {
public:
    explicit CXTokens(std::string_view text) : m_text(text) {}

    // The next token; its text in Text().
    Tok Next() {
        SkipBlanksAndComments();
        if (m_pos >= m_text.size()) return Tok::End;
        const char c = m_text[m_pos];
        m_start = m_pos;
        switch (c) {
            case '{': ++m_pos; return Tok::Open;
            case '}': ++m_pos; return Tok::Close;
            case ',': ++m_pos; return Tok::Comma;
            case ';': ++m_pos; return Tok::Semicolon;
            default: break;
        }
        if (IsNumberStart(c)) {
            while (m_pos < m_text.size() && IsNumberChar(m_text[m_pos])) ++m_pos;
            return Tok::Number;
        }
        if (IsNameChar(c)) {
            while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
            return Tok::Name;
        }
        if (c == '"') {  // a quoted string (a texture's file name): one name
            const std::size_t close = m_text.find('"', m_pos + 1);
            if (close == std::string_view::npos) return Tok::Bad;
            m_pos = close + 1;
            return Tok::Name;
        }
        return Tok::Bad;
    }
    std::string_view Text() const { return m_text.substr(m_start, m_pos - m_start); }
    std::size_t Remaining() const { return m_text.size() - m_pos; }

    // The next number, past the separators in front of it (the files end
    // every value with ';' or ','); nullopt for anything else or a value
    // that is not finite.
    std::optional<double> Number() {
        Tok t = Next();
        while (t == Tok::Comma || t == Tok::Semicolon) t = Next();
        if (t != Tok::Number) return std::nullopt;
        double d = 0.0;
        const std::string_view text = Text();
        const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d))
            return std::nullopt;
        return d;
    }
    // A count: a whole number from 0 to `max`.
    std::optional<std::size_t> Count(std::size_t max) {
        const std::optional<double> d = Number();
        if (!d || *d < 0.0 || *d > static_cast<double>(max) || *d != std::floor(*d))
            return std::nullopt;
        return static_cast<std::size_t>(*d);
    }
    // A float the display can compute with.
    std::optional<float> Float() {
        const std::optional<double> d = Number();
        if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(*d);
    }

private:
    static bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    static bool IsNumberChar(char c) {
        return IsNumberStart(c) || c == '+' || c == 'e' || c == 'E';
    }
    static bool IsNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    }
    void SkipBlanksAndComments() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_pos;
            } else if (c == '#' ||
                       (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')) {
                const std::size_t eol = m_text.find('\n', m_pos);
                m_pos = eol == std::string_view::npos ? m_text.size() : eol + 1;
            } else {
                return;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_start = 0;
};

// Skips the rest of an object whose '{' has been read, nested objects and
// all. False when the file ends first.
bool SkipObject(CXTokens& t) {
    for (int depth = 1; depth > 0;) {
        switch (t.Next()) {
            case Tok::Open: ++depth; break;
            case Tok::Close: --depth; break;
            case Tok::End:
            case Tok::Bad: return false;
            default: break;
        }
    }
    return true;
}

// After an object's keyword: an optional name, then its '{'.
bool OpenObject(CXTokens& t) {
    Tok k = t.Next();
    if (k == Tok::Name) k = t.Next();
    return k == Tok::Open;
}

std::optional<Rgba> Colour(CXTokens& t, bool bAlpha) {
    Rgba c;
    for (float* f : {&c.r, &c.g, &c.b}) {
        const std::optional<float> v = t.Float();
        if (!v) return std::nullopt;
        *f = *v;
    }
    c.a = 1.0f;
    if (bAlpha) {
        const std::optional<float> a = t.Float();
        if (!a) return std::nullopt;
        c.a = *a;
    }
    return c;
}

// A Material object after its keyword.
std::optional<Material> ReadMaterial(CXTokens& t) {
    if (!OpenObject(t)) return std::nullopt;
    Material m;
    const std::optional<Rgba> diffuse = Colour(t, true);
    const std::optional<float> power = diffuse ? t.Float() : std::nullopt;
    const std::optional<Rgba> specular = power ? Colour(t, false) : std::nullopt;
    const std::optional<Rgba> emissive = specular ? Colour(t, false) : std::nullopt;
    if (!emissive) return std::nullopt;
    m.diffuse = *diffuse;
    m.ambient = m.diffuse;  // the display lights every part by its diffuse colour
    m.fPower = *power;
    m.specular = *specular;
    m.emissive = *emissive;
    // What else the material holds (a texture name) is not drawn.
    for (;;) {
        const Tok k = t.Next();
        if (k == Tok::Close) return m;
        if (k == Tok::Comma || k == Tok::Semicolon) continue;
        if (k != Tok::Name || !OpenObject(t) || !SkipObject(t)) return std::nullopt;
    }
}

// A MeshMaterialList after its keyword: the materials and each face's one.
bool ReadMaterialList(CXTokens& t, std::size_t nFaces, std::vector<Material>& materials,
                      std::vector<std::uint32_t>& faceMaterial) {
    if (!OpenObject(t)) return false;
    const std::optional<std::size_t> nMaterials = t.Count(t.Remaining());
    const std::optional<std::size_t> nIndices = nMaterials ? t.Count(t.Remaining()) : std::nullopt;
    // One index a face, or a single one for all of them.
    if (!nIndices || *nMaterials == 0 || (*nIndices != nFaces && *nIndices != 1)) return false;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < *nIndices; ++i) {
        const std::optional<std::size_t> m = t.Count(*nMaterials - 1);
        if (!m) return false;
        indices.push_back(static_cast<std::uint32_t>(*m));
    }
    faceMaterial = *nIndices == nFaces ? indices : std::vector<std::uint32_t>(nFaces, indices[0]);
    for (;;) {
        const Tok k = t.Next();
        if (k == Tok::Close) break;
        if (k == Tok::Comma || k == Tok::Semicolon) continue;
        if (k != Tok::Name) return false;
        if (t.Text() == "Material") {
            const std::optional<Material> m = ReadMaterial(t);
            if (!m) return false;
            materials.push_back(*m);
        } else if (!OpenObject(t) || !SkipObject(t)) {
            return false;
        }
    }
    return materials.size() == *nMaterials;
}

// The Mesh object, up to and with its closing '}'. False for anything the
// subset does not hold.
bool ReadMesh(CXTokens& t, MeshData& out) {
    if (!OpenObject(t)) return false;
    // No count can exceed the values the rest of the text can hold.
    const std::optional<std::size_t> nVertices = t.Count(t.Remaining() / 6);
    if (!nVertices || *nVertices == 0) return false;
    out.vertices.resize(*nVertices);
    for (SceneVertex& v : out.vertices) {
        for (float* f : {&v.px, &v.py, &v.pz}) {
            const std::optional<float> c = t.Float();
            if (!c) return false;
            *f = *c;
        }
    }
    const std::optional<std::size_t> nFaces = t.Count(t.Remaining() / 6);
    if (!nFaces || *nFaces == 0) return false;
    std::vector<std::vector<std::uint32_t>> faces(*nFaces);
    for (std::vector<std::uint32_t>& face : faces) {
        const std::optional<std::size_t> nCorners = t.Count(t.Remaining() / 2);
        if (!nCorners || *nCorners < 3) return false;
        for (std::size_t k = 0; k < *nCorners; ++k) {
            const std::optional<std::size_t> i = t.Count(*nVertices - 1);
            if (!i) return false;
            face.push_back(static_cast<std::uint32_t>(*i));
        }
    }
    std::vector<std::uint32_t> faceMaterial(*nFaces, 0);
    for (;;) {
        const Tok k = t.Next();
        if (k == Tok::Close) break;
        if (k == Tok::Comma || k == Tok::Semicolon) continue;
        if (k != Tok::Name) return false;
        if (t.Text() == "MeshMaterialList") {
            if (!out.materials.empty() ||
                !ReadMaterialList(t, *nFaces, out.materials, faceMaterial))
                return false;
        } else if (!OpenObject(t) || !SkipObject(t)) {
            return false;  // normals, texture coordinates: the display makes its own
        }
    }
    if (out.materials.empty()) out.materials.push_back(FlatMaterial(0.8f, 0.8f, 0.8f, 1.0f));
    // One subset a material, in material order; a face of more corners is a fan.
    for (std::uint32_t m = 0; m < out.materials.size(); ++m) {
        MeshSubset subset;
        subset.nMaterial = m;
        for (std::size_t f = 0; f < faces.size(); ++f) {
            if (faceMaterial[f] != m) continue;
            for (std::size_t k = 1; k + 1 < faces[f].size(); ++k)
                subset.indices.insert(subset.indices.end(),
                                      {faces[f][0], faces[f][k], faces[f][k + 1]});
        }
        if (!subset.indices.empty()) out.subsets.push_back(std::move(subset));
    }
    return true;
}

bool IsFinite(const SceneVertex& v) {
    return std::isfinite(v.px) && std::isfinite(v.py) && std::isfinite(v.pz) &&
           std::isfinite(v.nx) && std::isfinite(v.ny) && std::isfinite(v.nz);
}

// False when a face's normal is not finite: its corners lie so far out
// (3.4e38) that its area overflows, and no normal of its vertices can be had.
bool ComputeNormals(MeshData& mesh) {
    for (SceneVertex& v : mesh.vertices) v.nx = v.ny = v.nz = 0.0f;
    for (const MeshSubset& s : mesh.subsets)
        for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            SceneVertex& a = mesh.vertices[s.indices[i]];
            SceneVertex& b = mesh.vertices[s.indices[i + 1]];
            SceneVertex& c = mesh.vertices[s.indices[i + 2]];
            const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
            const float wx = c.px - a.px, wy = c.py - a.py, wz = c.pz - a.pz;
            float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
            const float f = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (!std::isfinite(f)) return false;
            if (!(f > 0.0f)) continue;
            nx /= f, ny /= f, nz /= f;
            for (SceneVertex* v : {&a, &b, &c}) v->nx += nx, v->ny += ny, v->nz += nz;
        }
    for (SceneVertex& v : mesh.vertices) {
        const float f = std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz);
        if (f > 0.0f) v.nx /= f, v.ny /= f, v.nz /= f;
    }
    return true;
}

}  // namespace

std::size_t MeshData::FaceCount() const {
    std::size_t n = 0;
    for (const MeshSubset& s : subsets) n += s.indices.size() / 3;
    return n;
}

Vec3 MeshData::Min() const {
    if (vertices.empty()) return {};
    Vec3 r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max()};
    for (const SceneVertex& v : vertices)
        r = {std::min(r.x, v.px), std::min(r.y, v.py), std::min(r.z, v.pz)};
    return r;
}

Vec3 MeshData::Max() const {
    if (vertices.empty()) return {};
    Vec3 r{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (const SceneVertex& v : vertices)
        r = {std::max(r.x, v.px), std::max(r.y, v.py), std::max(r.z, v.pz)};
    return r;
}

MeshData LoadXMesh(const std::string& bytes) {
    // "xof 0302txt 0032": the text form of the format (0302 or 0303).
    const std::string_view text(bytes);
    if (text.size() < 16 || text.substr(0, 4) != "xof " || text.substr(8, 3) != "txt") return {};
    CXTokens t(text.substr(16));
    MeshData out;
    bool bMesh = false;
    for (;;) {
        const Tok k = t.Next();
        if (k == Tok::End) break;
        if (k != Tok::Name) return {};
        if (t.Text() == "Mesh" && !bMesh) {
            if (!ReadMesh(t, out)) return {};
            bMesh = true;
        } else if (t.Text() == "template" || t.Text() == "Header") {
            if (!OpenObject(t) || !SkipObject(t)) return {};
        } else {
            return {};  // a second mesh, frames: not in the display's files
        }
    }
    if (!bMesh || !ComputeNormals(out)) return {};
    // Geometry that cannot be lit (a normal not finite) is not drawn.
    if (!std::all_of(out.vertices.begin(), out.vertices.end(), IsFinite)) return {};
    return out;
}

std::array<MeshData, kMeshCount> LoadMeshFiles(const std::filesystem::path& folder,
                                               std::uint16_t& nMessage) {
    std::array<MeshData, kMeshCount> meshes;
    nMessage = 0;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        std::uint16_t nRead = 0;
        const std::optional<std::string> bytes = ReadWholeFile(folder / MeshFileNames()[i], nRead);
        if (bytes) meshes[i] = LoadXMesh(*bytes);
        if (nMessage == 0 && meshes[i].Empty())
            nMessage = bytes ? FileError::Read : (nRead ? nRead : FileError::Open);
    }
    return meshes;
}

}  // namespace kst::display3d
