#pragma once
// A small GIF writer (Qt reads GIF but cannot write it): median-cut palette,
// optional one-colour transparency, LZW. Deterministic.
#include <QByteArray>
#include <QImage>

// Pixels with alpha below 128 become transparent; the others are matted
// onto their own colour and quantised to at most 255 colours.
QByteArray EncodeGif(const QImage& image);
