#pragma once
// Foreign cam files for the tests, written from field tables: Cam Doctor
// text (with and without header, inches or millimetres), Cam Pro binary of
// every version (with and without marker), Cam Pro Plus "C2Data" of every
// layout and S96 text. The byte layouts are the ones the readers decode;
// no file made by those programs is used.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kst::test {

using LiftTable = std::array<float, 360>;

// A lobe that rises in a straight line from `rise` at table index `open`
// to `peak` at index `top` and falls back to `rise` at `close`, and goes on
// to the base circle at 0.001 in per index outside them. Crossing lift
// `rise` therefore lies exactly at `open` and `close`.
inline LiftTable RampLobe(int open, int top, int close, float peak, float rise = 0.02f) {
    LiftTable t{};
    for (int i = 0; i < 360; ++i) {
        float v = 0.0f;
        if (i >= open && i <= top) {
            v = rise +
                (peak - rise) * static_cast<float>(i - open) / static_cast<float>(top - open);
        } else if (i > top && i <= close) {
            v = rise +
                (peak - rise) * static_cast<float>(close - i) / static_cast<float>(close - top);
        } else {
            const int d = i < open ? open - i : i - close;
            v = std::fmax(rise - 0.001f * static_cast<float>(d), 0.0f);
        }
        t[static_cast<std::size_t>(i)] = v;
    }
    return t;
}

// --- Cam Doctor -------------------------------------------------------------

struct CamDoctorFields {
    LiftTable intake{};
    LiftTable exhaust{};
    bool header = true;
    bool millimetres = false;  // values written in mm, the header's unit 25.4
    const char* lineEnd = "\r\n";
};

inline std::string CamDoctorFile(const CamDoctorFields& f) {
    std::string s;
    const std::string nl = f.lineEnd;
    if (f.header) {
        // Line 1 starts with a number; line 8 holds the unit; 16 lines in all.
        static const char* const kHeader[16] = {"1 Cam Doctor lobe listing",
                                                "Cam: TEST GRIND",
                                                "Lobe: both",
                                                "Operator: bench",
                                                "Date: today",
                                                "Lifter: flat",
                                                "Notes: none",
                                                nullptr,
                                                "Base circle: one inch",
                                                "Ramp: standard",
                                                "Tappet: flat",
                                                "Rocker: one and a half",
                                                "Lash: thirty thou",
                                                "Direction: forward",
                                                "Source: test",
                                                "Degree Intake Exhaust"};
        for (int i = 0; i < 16; ++i) {
            if (i == 7) {
                s += f.millimetres ? "25.4 units per inch" : "1 units per inch";
            } else {
                s += kHeader[i];
            }
            s += nl;
        }
    } else {
        s += "TEST GRIND lobe lift, inches" + nl;
    }
    const float scale = f.millimetres ? 25.4f : 1.0f;
    char row[64];
    for (int i = 0; i < 360; ++i) {
        std::snprintf(row, sizeof row, "%.6f %.6f", static_cast<double>(f.intake[i] * scale),
                      static_cast<double>(f.exhaust[i] * scale));
        s += row;
        s += nl;
    }
    return s;
}

// --- binary helpers -------------------------------------------------------------

inline void PutSingle(std::string& b, std::size_t at, float v) {
    if (b.size() < at + 4) b.resize(at + 4, '\0');
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
inline void PutDouble(std::string& b, std::size_t at, double v) {
    if (b.size() < at + 8) b.resize(at + 8, '\0');
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}
inline void PutInt16(std::string& b, std::size_t at, int v) {
    if (b.size() < at + 2) b.resize(at + 2, '\0');
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    b[at] = static_cast<char>(u & 0xFF);
    b[at + 1] = static_cast<char>(u >> 8);
}
inline void PutText(std::string& b, std::size_t at, const std::string& text) {
    if (b.size() < at + text.size()) b.resize(at + text.size(), '\0');
    std::memcpy(b.data() + at, text.data(), text.size());
}

// --- Cam Pro ---------------------------------------------------------------------

struct CamProFields {
    float version = 1.02f;
    bool marker = false;
    char markerLetter = 'A';
    std::string markerBytes = std::string("\x01\0\0\0", 4);  // bytes 0, 1 and 3 of the marker
    std::string description = "  TEST GRIND 280  ";
    LiftTable lobes[2]{};        // intake, exhaust: the tables the reader gives before its rotation
    float start[2] = {0, 0};     // start angle S of each block
    int count[2] = {0, 0};       // point count A of each block (the short layouts' extra points)
    float baseLift[2] = {0, 0};  // subtracted by every version but 1.01 and 1.20
};

// End offset E of a version (absolute), as the reader computes it.
inline std::size_t CamProEnd(const CamProFields& f, std::size_t n2) {
    const float v = f.version;
    const std::size_t n1 = static_cast<std::size_t>(f.count[0]);
    if (v == 1.02f) return 3896 + 4 * n1 + 4 * n2;
    if (v == 1.21f) return 6768;
    if (v == 1.22f) return 6796;
    if (v == 100.1f) return 7256;
    if (v == 100.22f) return 7300;
    if (v == 100.23f) return 7304;
    return 3888 + 4 * n1 + 4 * n2;
}
inline std::size_t CamProBaseBack(float v) {
    if (v == 100.23f) return 56;
    if (v == 100.22f) return 52;
    if (v == 1.22f) return 20;
    if (v == 1.23f) return 28;
    if (v == 100.1f) return 8;
    return 4;
}

inline std::string CamProFile(const CamProFields& f) {
    std::string b;
    const std::size_t base = f.marker ? 1444 : 960;
    if (f.marker) {
        b = f.markerBytes;
        b.resize(4, '\0');
        b[2] = f.markerLetter;
    }
    PutText(b, f.marker ? 4 : 0, f.description);
    b.resize(base, '\0');
    PutSingle(b, base, f.version);
    const bool fixed = f.version > 1.02f;
    const std::size_t n1 = static_cast<std::size_t>(f.count[0]);
    const std::size_t blocks[2] = {base + 4, fixed ? base + 2900 : base + 1464 + 4 * n1};
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = blocks[k];
        PutSingle(b, at, static_cast<float>(f.count[k]));
        PutSingle(b, at + 4, f.start[k]);
        const std::size_t lifts =
            at + 16 + (fixed ? 1440 : 4 * static_cast<std::size_t>(f.count[k]) + 4);
        const int c = static_cast<int>(-f.start[k]);
        for (int i = 0; i < 360; ++i) {
            const int idx = ((c + i) % 360 + 360) % 360;
            PutSingle(b, lifts + 4 * static_cast<std::size_t>(i), f.lobes[k][idx] + f.baseLift[k]);
        }
    }
    const bool corrected = f.version > 1.01f && f.version != 1.20f;
    std::size_t n2 = static_cast<std::size_t>(f.count[1]);
    if (f.version == 1.23f) {
        // This version keeps N2 where the short layout has it.
        float v = 0;
        std::memcpy(&v, b.data() + base + 1464 + 4 * n1, 4);
        n2 = static_cast<std::size_t>(v);
    }
    const std::size_t end = CamProEnd(f, n2);
    if (b.size() < end) b.resize(end, '\0');
    if (corrected) {
        const std::size_t back = CamProBaseBack(f.version);
        PutSingle(b, end - back, f.baseLift[1]);
        PutSingle(b, end - back - 4, f.baseLift[0]);
    }
    return b;
}

// --- Cam Pro Plus ------------------------------------------------------------------

struct CamProPlusLobe {
    int shaft = 1;
    int kind = 1;  // 1 or more intake, else exhaust
    float halfCenterline = 55.0f;
    float baseLift = 0.0f;
    int open = 30;
    int close = 70;
    float centerline = 106.0f;  // the 30-byte descriptors only
    LiftTable lift{};           // entries 1..358 are read
};

struct CamProPlusFields {
    char letter = 'D';
    std::string description = "TEST GRIND SET";
    std::vector<CamProPlusLobe> lobes;
    int slotCount = -1;      // descriptor slots; -1: as many as lobes
    int countOverride = -1;  // a lobe count to write instead of the real one
};

inline std::size_t CamProPlusCountAt(char letter) {
    return letter >= 'E' ? 1906 : (letter >= 'C' ? 1874 : 1858);
}

inline std::string CamProPlusFile(const CamProPlusFields& f) {
    std::string b;
    PutText(b, 0, "C2Data");
    b.resize(8, '\0');
    b[6] = ' ';
    b[7] = f.letter;
    PutText(b, 8, f.description);
    const std::size_t countAt = CamProPlusCountAt(f.letter);
    b.resize(countAt, '\0');
    if (f.letter >= 'C') {
        PutDouble(b, 1858, 0.375);
        PutDouble(b, 1866, 0.5);
    }
    const int n = static_cast<int>(f.lobes.size());
    const int m = f.slotCount < 0 ? n : f.slotCount;
    PutInt16(b, countAt, f.countOverride >= 0 ? f.countOverride : n);
    PutInt16(b, countAt + 2, m);
    const std::size_t size = f.letter >= 'D' ? 30 : 26;
    const std::size_t table = countAt + 4;
    const std::size_t data = table + static_cast<std::size_t>(m) * size;
    // Lifts as the file holds them (the base lift the reader takes off
    // added in); entry 0, which the reader does not use, is left to the
    // last descriptor's centreline, whose single at +28 runs 2 bytes past
    // a 30-byte descriptor.
    for (int i = 0; i < n; ++i) {
        const CamProPlusLobe& l = f.lobes[static_cast<std::size_t>(i)];
        const float base = std::fabs(l.baseLift) <= 1.0f ? l.baseLift : 0.0f;
        const std::size_t at = data + 2880 * static_cast<std::size_t>(i);
        b.resize(std::max(b.size(), at + 2880), '\0');
        for (int j = 1; j < 360; ++j)
            PutSingle(b, at + 4 * static_cast<std::size_t>(j), l.lift[j] + base);
    }
    // In file order, so each descriptor's first bytes overwrite the end of
    // the centreline before it.
    for (int i = 0; i < n; ++i) {
        const CamProPlusLobe& l = f.lobes[static_cast<std::size_t>(i)];
        const std::size_t d = table + static_cast<std::size_t>(i) * size;
        if (size == 30) PutSingle(b, d + 28, l.centerline);
        PutInt16(b, d, l.shaft);
        PutInt16(b, d + 2, l.kind);
        PutSingle(b, d + 4, l.halfCenterline);
        PutSingle(b, d + 8, l.baseLift);
        PutInt16(b, d + 20, l.open);
        PutInt16(b, d + 22, l.close);
    }
    if (b.size() < 1910) b.resize(1910, '\0');
    return b;
}

// --- S96 ----------------------------------------------------------------------------

// One lift a line, in file order, behind optional header lines.
inline std::string S96File(const std::vector<float>& lifts,
                           const std::vector<std::string>& header = {},
                           const char* lineEnd = "\r\n") {
    std::string s;
    for (const std::string& h : header) s += h + lineEnd;
    char row[48];
    for (float v : lifts) {
        std::snprintf(row, sizeof row, "%.5f  0.000", static_cast<double>(v));
        s += row;
        s += lineEnd;
    }
    return s;
}

}  // namespace kst::test
