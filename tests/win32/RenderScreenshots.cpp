// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the Windows dialog's windows one after another and saves each as the screen shows it
// (BMP files, scripts/make-screenshots turns them into PNG): the main dialog with the sample
// night, the preview beside it, the about box, a warning and the progress window.
// Usage: glintreel.exe FOLDER (run under Wine with a display and a window manager).
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "dialog/ControlIds.h"
#include "io/Utf8Path.h"
#include "io/WideText.h"
#include "keystore/RegistryKeyStore.h"
#include "tests/win32/BoxAnswerer.h"
#include "tools/mapgen/MapGenerator.h"
#include "tools/strikegen/StrikeGenerator.h"
#include "win32/CGlintreelDlg.h"

namespace glint {
namespace {

const char* const KeyName = "GlintreelScreenshots";
constexpr DWORD SettleMs = 600;  // for the window manager to frame and the window to paint

// The screen's pixels under `area` as a 24-bit BMP file.
void SaveScreenArea(const RECT& area, const std::string& path) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string pixels(static_cast<size_t>(stride * height), '\0');
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(PathFromUtf8(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// A window with the frame the window manager drew around it.
RECT FramedArea(HWND window) {
    RECT area{};
    GetWindowRect(window, &area);
    return area;
}

void SaveWindow(HWND window, const std::string& path) {
    SaveScreenArea(FramedArea(window), path);
}

// From another thread: waits for a window titled `title`, saves it, then sends it `command`.
std::thread ShootWhenShown(const std::wstring& title, const std::string& path, WORD command) {
    return std::thread([title, path, command] {
        for (int wait = 0; wait < 1000; ++wait) {
            if (const HWND window = test::FindProcessWindow(title)) {
                Sleep(SettleMs);
                SaveWindow(window, path);
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(window, command)));
                return;
            }
            Sleep(10);
        }
    });
}

void Type(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextW(dialog, id, ToWide(text).c_str());
}

void Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void FillInSample(HWND dialog, const std::string& folder) {
    Type(dialog, ExportFileId, folder + "\\sample.gif");
    Type(dialog, StartTimeId, "2024-07-14 18:00:00");
    Type(dialog, EndTimeId, "2024-07-15 06:00:00");
    Click(dialog, FirstRangeId);
    Type(dialog, FirstMapId, folder + "\\maps\\map-100mi.bmp");
    Type(dialog, FirstRingsId, "4");
    Type(dialog, PersistenceId, "30");
    Type(dialog, RateId, "10");
    Type(dialog, CommentId, "Glintreel sample: a night of storms");
    Type(dialog, DataDirectoryId, folder + "\\archive\\\\year");
    Click(dialog, CrosshairsId);
    Click(dialog, LabelRingsId);
    Click(dialog, MilesId);
}

int Render(const std::string& folder) {
    SampleArchiveOptions archive;
    archive.outputDirectory = folder + "\\archive";
    archive.yearFolders = true;
    if (!WriteSampleArchive(archive).Ok() || !WriteSampleMaps(folder + "\\maps").Ok()) {
        return 1;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(std::string("Software\\") + KeyName).c_str());
    RegistryKeyStore store("Software", KeyName);
    CGlintreelDlg dialog(store);
    if (!dialog.Create(nullptr)) {
        return 1;
    }
    const HWND main = dialog.Handle();
    ShowWindow(main, SW_SHOW);
    FillInSample(main, folder);
    test::PumpMessages(SettleMs);
    SaveWindow(main, folder + "\\main-dialog.bmp");
    // The client area alone, to lay over the Qt dialog's picture.
    RECT client{};
    GetClientRect(main, &client);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&client), 2);
    SaveScreenArea(client, folder + "\\main-dialog-client.bmp");

    Click(main, PreviewId);  // Preview...
    test::PumpMessages(2 * SettleMs);
    if (const HWND preview = test::FindProcessWindow(L"Glintreel preview")) {
        SaveWindow(preview, folder + "\\preview-window.bmp");
        RECT both = FramedArea(main);
        const RECT side = FramedArea(preview);
        UnionRect(&both, &both, &side);
        SaveScreenArea(both, folder + "\\dialog-and-preview.bmp");
        SendMessageW(preview, WM_CLOSE, 0, 0);
    }

    std::thread about = ShootWhenShown(L"About Glintreel", folder + "\\about-box.bmp", IDOK);
    SendMessageW(main, WM_SYSCOMMAND, 0x0010, 0);
    about.join();

    // A pause of 1/100 s is warned about before the export; "No" goes back to the dialog.
    Type(main, FrameDelayId, "1");
    std::thread warning = ShootWhenShown(L"glintreel", folder + "\\warning.bmp", IDNO);
    Click(main, IDOK);
    warning.join();
    Type(main, FrameDelayId, "100");

    // Two days at a frame per archive minute: long enough to be seen, then cancelled.
    Type(main, StartTimeId, "2024-07-14");
    Type(main, EndTimeId, "2024-07-16");
    Type(main, RateId, "1");
    std::thread progress =
        ShootWhenShown(L"Creating GIF animation...", folder + "\\progress-dialog.bmp", IDCANCEL);
    Click(main, IDOK);
    progress.join();
    test::PumpMessages(SettleMs);
    dialog.Destroy();
    RegDeleteTreeW(HKEY_CURRENT_USER, ToWide(std::string("Software\\") + KeyName).c_str());
    return 0;
}

}  // namespace
}  // namespace glint

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: glintreel.exe FOLDER\n", stderr);
        return 2;
    }
    return glint::Render(glint::FromWide(argv[1]));
}
