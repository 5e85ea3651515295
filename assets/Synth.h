#pragma once
// The sound effects, synthesised as 16-bit mono PCM wave files.
#include <QByteArray>
#include <QString>
#include <vector>

struct SoundFile {
    QString name;
    QByteArray wav;
};

std::vector<SoundFile> SynthesiseSounds();
