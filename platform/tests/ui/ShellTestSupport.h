#pragma once
// Helpers of the shell's window tests: a temporary settings folder, a message
// sink, save prompt and file dialog that answer from scripts, and a small
// text document with a view.

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

#include "base/ErrCode.h"
#include "base/FileError.h"
#include "base/MessageSink.h"
#include "platform/FileDialogs.h"
#include "platform/PlatformDocument.h"
#include "platform/PlatformView.h"
#include "platform/SettingsStore.h"

namespace kst::test {

// Settings go to a folder of the test's own for as long as this lives.
class TempSettings {
public:
    TempSettings() { CSettingsStore::UseFolder(m_dir.path()); }
    ~TempSettings() { CSettingsStore::UseFolder(QString()); }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Answers message boxes from a script (OK when it runs out) and keeps them.
class ScriptedSink : public MessageSink {
public:
    ScriptedSink() { m_previous = SetMessageSink(this); }
    ~ScriptedSink() override { SetMessageSink(m_previous); }
    int Show(const MessageBoxRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) return IDOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    std::vector<MessageBoxRequest> shown;

private:
    MessageSink* m_previous = nullptr;
};

// Answers "Save changes to ...?" from a script (Cancel when it runs out).
class ScriptedSavePrompt {
public:
    ScriptedSavePrompt() {
        m_previous = CPlatformDocument::SetSavePrompt([this](const QString& name) {
            asked.append(name);
            if (answers.empty()) return SaveChoice::Cancel;
            const SaveChoice choice = answers.front();
            answers.pop_front();
            return choice;
        });
    }
    ~ScriptedSavePrompt() { CPlatformDocument::SetSavePrompt(std::move(m_previous)); }
    std::deque<SaveChoice> answers;
    QStringList asked;

private:
    CPlatformDocument::SavePrompt m_previous;
};

// Answers file dialogs from a script (cancelled when it runs out).
class ScriptedFileDialog {
public:
    ScriptedFileDialog() {
        m_previous =
            SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<QString> {
                requests.push_back(request);
                if (answers.empty()) return std::nullopt;
                const QString answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }
    ~ScriptedFileDialog() { SetFileDialogHook(std::move(m_previous)); }
    std::deque<QString> answers;
    std::vector<FileDialogRequest> requests;

private:
    FileDialogHook m_previous;
};

// A document of text lines; its files begin with "TESTDOC".
class TextDocument : public CPlatformDocument {
public:
    static constexpr const char* kMagic = "TESTDOC\n";
    QString text;
    int saves = 0;

    bool OnNewDocument() override {
        text.clear();
        return CPlatformDocument::OnNewDocument();
    }
    bool OnOpenDocument(const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ShowFileErrorMessage(CFileException(FileError::Open));
            return false;
        }
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith(kMagic)) {
            ShowFileErrorMessage(CFileException(FileError::Read));
            return false;
        }
        text = QString::fromUtf8(bytes.mid(int(qstrlen(kMagic))));
        return true;
    }
    bool OnSaveDocument(const QString& path) override {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QByteArray(kMagic) + text.toUtf8()) < 0 || !file.commit()) {
            ShowFileErrorMessage(CFileException(FileError::Write));
            return false;
        }
        ++saves;
        return true;
    }
};

class TextView : public CPlatformView {
public:
    explicit TextView(CPlatformDocument& document) : CPlatformView(document) {}
    void OnUpdate(CPlatformView*, long lHint) override {
        ++updates;
        lastHint = lHint;
    }
    int updates = 0;
    long lastHint = -1;
};

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

}  // namespace kst::test
