// SPDX-FileCopyrightText: 2026 ミルトカ
// SPDX-License-Identifier: GPL-3.0-or-later

// Quibrane for Windows: the speech program for ミルトカ. It owns a top-level window titled
// "Quibrane"; on each WM_COPYDATA it takes the text from the clipboard (CF_UNICODETEXT where it is
// there, else CF_TEXT in the ANSI code page), answers at once, so that ミルトカ never waits for
// the speech, and then speaks the text with Open JTalk, whose dictionary and voice come in the
// open_jtalk folder beside it (docs/speech-protocol.md, its Windows section). Its small window
// names the voice, in the screen's top right-hand corner, with the fonts of the folder's fonts
// folder and at the screen's DPI, and hands the keyboard back to whichever window had it.
// Usage: quibrane.exe [--log FILE | --check | --with-miltoka]
//   --log: write each text received to FILE instead of speaking
//   --check: show no window; end with status 0 when Open JTalk's dictionary and voice load from
//   the folder and a short sentence gives sound, 1 otherwise
//   --with-miltoka: end once no ミルトカ runs in the session, however they end (ミルトカ starts
//   it so)
// Ends with status 0 at once when another speech window is there or another quibrane is starting.
#include "miltokaprocesses.h"
#include "openjtalk.h"
#include "speaker.h"
#include "texts.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t maxTextCharacters = 1000;
const wchar_t title[] = L"Quibrane";
// The window's size and its font's height at 96 dots per inch.
constexpr int windowWidth = 320, windowHeight = 40, fontHeight = 16;
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD windowExtendedStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

struct Program {
    std::unique_ptr<quibrane::Speaker> speaker;
    bool voiceInstalled = false;
    FILE* log = nullptr;
    HFONT font = nullptr;
};

std::wstring programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::string encoded(UINT codePage, const std::wstring& text) {
    const int size = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

std::wstring decoded(UINT codePage, const std::string& text) {
    const int size = MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

// The text of a clipboard block of characters, up to its first null or its end.
template <typename Character> std::basic_string<Character> blockText(HANDLE data) {
    std::basic_string<Character> text;
    if (const auto* characters = static_cast<const Character*>(GlobalLock(data))) {
        const std::size_t capacity = GlobalSize(data) / sizeof(Character);
        text.assign(characters, std::find(characters, characters + capacity, Character(0)));
        GlobalUnlock(data);
    }
    return text;
}

// The clipboard's text: CF_UNICODETEXT, which holds Japanese whatever the system's language,
// or else CF_TEXT in the ANSI code page; empty when it holds neither.
std::wstring clipboardText(HWND window) {
    std::wstring text;
    if (!OpenClipboard(window))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        text = blockText<wchar_t>(data);
    else if (HANDLE data = GetClipboardData(CF_TEXT))
        text = decoded(CP_ACP, blockText<char>(data));
    CloseClipboard();
    return text;
}

void take(Program& program, const std::string& text) {
    if (program.log) {
        std::fprintf(program.log, "%s\n", text.c_str());
        std::fflush(program.log);
        return;
    }
    const quibrane::LimitedText limited = quibrane::limitLength(text, maxTextCharacters);
    if (program.speaker && !quibrane::openJTalkText(limited.text).empty())
        program.speaker->say(limited.text);
}

void paint(HWND window, const Program& program) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const std::wstring status = program.log                      ? L"ログ"
                                : !program.voiceInstalled        ? L"こえが ありません"
                                : !program.speaker->soundWorks() ? L"おとが でません"
                                                                 : L"Open JTalk";
    const std::wstring line = L"ミルトカの こえ — " + status;
    RECT area;
    GetClientRect(window, &area);
    SelectObject(dc, program.font);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, line.c_str(), int(line.size()), &area,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    EndPaint(window, &paint);
}

// The line's font at this DPI: the folder's IPA P Gothic, which loadPrivateFonts() loaded (GDI
// puts a font of its own in its place where the folder has none).
HFONT lineFont(UINT dpi) {
    return CreateFontW(-MulDiv(fontHeight, int(dpi), 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH, L"IPAPGothic");
}

// The fonts of the folder's fonts folder, for this process alone: the line needs no Japanese
// font of the system's.
void loadPrivateFonts() {
    const std::wstring fonts = programFolder() + L"\\fonts\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((fonts + L"*.ttf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        AddFontResourceExW((fonts + found.cFileName).c_str(), FR_PRIVATE, nullptr);
    while (FindNextFileW(search, &found));
    FindClose(search);
}

// Sizes the window and its font for the DPI, in the given place or else in the top right-hand
// corner of the work area, where it covers nothing of ミルトカ.
void scaleWindow(HWND window, Program& program, UINT dpi, const RECT* place) {
    if (HFONT font = lineFont(dpi)) {
        DeleteObject(program.font);
        program.font = font;
    }
    RECT frame{0, 0, MulDiv(windowWidth, int(dpi), 96), MulDiv(windowHeight, int(dpi), 96)};
    AdjustWindowRectExForDpi(&frame, windowStyle, FALSE, windowExtendedStyle, dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT workArea;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const int left = place ? place->left : workArea.right - width;
    const int top = place ? place->top : workArea.top;
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* program = reinterpret_cast<Program*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!program)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_COPYDATA:
        take(*program, encoded(CP_UTF8, clipboardText(window)));
        return TRUE;
    case quibrane::Speaker::synthesisDone:
        program->speaker->synthesised(lParam);
        return 0;
    case MM_WOM_DONE:
        program->speaker->played();
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ACTIVATE:
        // Brought to the front by ミルトカ: the keyboard stays where it was.
        if (LOWORD(wParam) != WA_INACTIVE && lParam)
            SetForegroundWindow(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_DPICHANGED:
        scaleWindow(window, *program, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_PAINT:
        paint(window, *program);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND makeWindow(HINSTANCE instance, Program& program) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"QuibraneSpeechWindow";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(windowExtendedStyle, windowClass.lpszClassName, title, windowStyle, 0, 0,
                        windowWidth, windowHeight, nullptr, nullptr, instance, nullptr);
    if (window) {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&program));
        scaleWindow(window, program, GetDpiForWindow(window), nullptr);
    }
    return window;
}

// Handles the window's messages until it is closed or, where `miltokas` is given, until no
// ミルトカ runs any more: one that ends makes it look again, and one started meanwhile keeps it.
void runMessageLoop(HWND window, quibrane::MiltokaProcesses* miltokas) {
    const std::vector<HANDLE> none;
    for (;;) {
        const std::vector<HANDLE>& handles = miltokas ? miltokas->handles() : none;
        const DWORD count = DWORD(handles.size());
        const DWORD woken =
            MsgWaitForMultipleObjects(count, handles.data(), FALSE, INFINITE, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + count && !miltokas->find())
            DestroyWindow(window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Open JTalk with the dictionary and voice of the folder; false when either cannot be read.
// Open JTalk opens its files through the C library, by paths in the ANSI code page, which the
// folder's path need not fit (Japanese on an English system): it is given the files' names alone,
// with the folder as the current directory, which Windows keeps in Unicode. The directory is set
// back afterwards, so that the folder is not held while the program runs.
bool loadFolderVoice(quibrane::OpenJTalk& openJTalk) {
    const std::wstring folder = programFolder() + L"\\open_jtalk";
    std::wstring previous(GetCurrentDirectoryW(0, nullptr), L'\0');
    previous.resize(GetCurrentDirectoryW(DWORD(previous.size()), previous.data()));
    if (!SetCurrentDirectoryW(folder.c_str()))
        return false;
    const bool loaded = openJTalk.load("naist-jdic", "nitech_jp_atr503_m001.htsvoice");
    SetCurrentDirectoryW(previous.c_str());
    return loaded;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring option = count >= 2 ? arguments[1] : L"";
    const std::wstring logPath = count == 3 && option == L"--log" ? arguments[2] : L"";
    LocalFree(arguments);
    if (count == 2 && option == L"--check") {
        quibrane::OpenJTalk openJTalk;
        return loadFolderVoice(openJTalk) && !openJTalk.synthesise("正解です。").empty() ? 0 : 1;
    }

    // One speech window at a time, also when two are started together: the one that is first
    // here makes it (the mutex goes with the process).
    CreateMutexW(nullptr, FALSE, L"Local\\QuibraneSpeechWindow");
    if (GetLastError() == ERROR_ALREADY_EXISTS || FindWindowW(nullptr, title))
        return 0;
    quibrane::MiltokaProcesses miltokas;
    const bool withMiltoka = count == 2 && option == L"--with-miltoka";
    if (withMiltoka && !miltokas.find())
        return 0;
    Program program;
    if (!logPath.empty())
        program.log = _wfopen(logPath.c_str(), L"ab");

    auto openJTalk = std::make_unique<quibrane::OpenJTalk>();
    program.voiceInstalled = loadFolderVoice(*openJTalk);
    loadPrivateFonts();
    HWND window = makeWindow(instance, program);
    if (!window)
        return 1;
    if (program.voiceInstalled && !program.log)
        program.speaker = std::make_unique<quibrane::Speaker>(window, std::move(openJTalk));
    ShowWindow(window, SW_SHOWNOACTIVATE);

    runMessageLoop(window, withMiltoka ? &miltokas : nullptr);
    program.speaker.reset(); // waits for a synthesis under way
    if (program.log)
        std::fclose(program.log);
    DeleteObject(program.font);
    return 0;
}
