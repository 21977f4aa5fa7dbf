/*
 * Plays one sound at a time through a QSoundEffect that the player owns. Play checks the file and
 * the audio output first, then replaces the previous effect and returns while the new one is still
 * loading or playing.
 */
#include "platform/SoundPlayer.h"

#include <QFileInfo>
#include <QUrl>

#ifdef KST_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace kst {

CSoundPlayer::CSoundPlayer(QObject* parent) : QObject(parent) {}

CSoundPlayer::~CSoundPlayer() = default;

bool CSoundPlayer::IsAvailable() {
#ifdef KST_HAVE_MULTIMEDIA
    return !QMediaDevices::audioOutputs().isEmpty();
#else
    return false;
#endif
}

bool CSoundPlayer::Play(const QString& path) {
    if (!QFileInfo(path).isFile() || !IsAvailable()) return false;
#ifdef KST_HAVE_MULTIMEDIA
    // Deleting the previous effect cuts off a sound that is still running.
    delete m_pEffect;
    auto* effect = new QSoundEffect(this);
    m_pEffect = effect;
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    effect->setVolume(0.6f);
    effect->play();
    return true;
#else
    return false;
#endif
}

}  // namespace kst
