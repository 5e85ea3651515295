// The palette and painting helpers shared by every picture of the data
// file (no picture ids of its own); the pictures are drawn in ArtBackgrounds,
// ArtCards, ArtPortraits, ArtTitle and ArtTable.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <cstdint>

namespace art {

// ---------------------------------------------------------------- palette

// Style Q1: azure captions on deep blue-black.
inline const QColor kAzure(0, 169, 251);
inline const QColor kAzureDim(0, 88, 140);
// Style Q2: olive-brown and pale grey-green on dark bronze, teal accents.
inline const QColor kOlive(102, 77, 0);
inline const QColor kSage(180, 180, 160);
inline const QColor kTeal(26, 178, 140);

// Card kinds.
inline const QColor kGreen(40, 170, 80);
inline const QColor kBlue(40, 110, 230);
inline const QColor kRed(220, 50, 50);
inline const QColor kGold(230, 180, 50);
inline const QColor kBack(20, 34, 84);

constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator for everything drawn "at random".
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { next(); }
    std::uint64_t next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    double uni() { return double(next() >> 11) / double(1ull << 53); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    int pick(int n) { return int(uni() * n) % n; }
};

QColor mix(const QColor& a, const QColor& b, double t);
QColor alpha(QColor c, int a);
QImage canvas(int w, int h, QColor fill = Qt::transparent);
void setup(QPainter& p);
QFont font(int px, int weight = QFont::Normal, double spacing = 0);

struct Look {
    QColor top, bottom; // background gradient
    QColor line;        // outlines
    QColor lineSoft;
    QColor wellTop, wellBottom;
    bool q2;
};

Look q1Look();
Look q2Look();

// ---------------------------------------------------------------- panels

void vignette(QPainter& p, const QRectF& r, double strength);
// A soft glow of a colour around a point.
void glow(QPainter& p, QPointF c, double radius, QColor col, int a);
void background(QPainter& p, const QRectF& r, const Look& l);
// Faint texture: brushed lines for bronze, a fine grid for Q1.
void texture(QPainter& p, const QRectF& r, const Look& l, std::uint64_t seed);
// An inset well: darker, with an inner shadow and a thin glowing outline.
void well(QPainter& p, const QRectF& r, const Look& l, double radius = 6, double glowAmount = 1.0);
// An outlined frame around the whole panel, with a title strip.
void panelFrame(QPainter& p, const QRectF& r, const Look& l, double titleHeight);
// A short decorative rule with a diamond in the middle.
void ornament(QPainter& p, QPointF c, double halfWidth, const Look& l);
void starfield(QPainter& p, const QRectF& r, int count, std::uint64_t seed, QColor tint);

} // namespace art
