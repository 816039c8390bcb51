// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/speechplatform.h"

#include <QString>
#include <QStringList>

// Records what the bridge asks of the desktop, as lines like "find Quibrane",
// "clipboard 07時　05分\", "notify 42", "activate Quibrane".
class FakeSpeechPlatform : public speech::SpeechPlatform {
public:
    speech::WindowHandle findWindow(const std::u16string& title) override {
        calls << "find " + QString::fromStdU16String(title);
        return running ? 42 : 0;
    }
    bool setClipboardText(const std::u16string& text) override {
        calls << "clipboard " + QString::fromStdU16String(text);
        if (clipboardFails)
            return false;
        clipboard = QString::fromStdU16String(text);
        return true;
    }
    void notify(speech::WindowHandle window) override {
        calls << QString("notify %1").arg(window);
        spoken << clipboard;
    }
    bool activateWindow(const std::u16string& title) override {
        calls << "activate " + QString::fromStdU16String(title);
        return running;
    }

    bool running = true;
    bool clipboardFails = false;
    QString clipboard = "what the user had";
    QStringList calls;
    QStringList spoken; // the clipboard's text at each notification
};
