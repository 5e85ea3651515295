#pragma once
// The pictures of the data file, drawn with QPainter.
#include <QImage>
#include <vector>

struct Picture {
    int id;
    QImage image;
    QString title; // what it is, for the contact sheet
};

// Every picture, ids ascending. Deterministic: the same pixels every run.
std::vector<Picture> DrawAllPictures();
