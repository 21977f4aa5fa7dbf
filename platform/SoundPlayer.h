#pragma once
// Plays a short sound file asynchronously. A machine without an audio device
// (or a build without Qt Multimedia) plays nothing; that is not an error.

#include <QObject>
#include <QString>

namespace kst {

class CSoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit CSoundPlayer(QObject* parent = nullptr);
    ~CSoundPlayer() override;

    // Starts `path` (a WAV file); false when the file is missing or sound is
    // unavailable. Never blocks.
    bool Play(const QString& path);

    static bool IsAvailable();  // built with sound support and an audio output present

private:
    QObject* m_pEffect = nullptr;  // owned (a QSoundEffect when sound is built in)
};

}  // namespace kst
