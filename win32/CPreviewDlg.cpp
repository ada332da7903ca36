// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CPreviewDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "dialog/PreviewPlacement.h"
#include "dialog/PreviewTexts.h"
#include "dialog/ViewTexts.h"
#include "engine/FrameCanvas.h"
#include "export/ExportSizeCount.h"
#include "export/ExportWarnings.h"
#include "export/FrameSchedule.h"
#include "io/WideText.h"
#include "win32/Win32Dialog.h"

namespace glint {

namespace {

// Shows an export one frame at a time in a window of its own, stepped by slider or timer.
// ShowSettings brings the data in: it builds the FramePreview, starts a size count whose result
// comes back as a posted message, and ends in ShowFrame. ShowFrame renders into `picture`, updates
// the labels and invalidates the picture's area, which PaintPicture draws on WM_PAINT. The slider,
// Play and the timer go through ShowFrame too. Show has to create the window and its controls
// before the rest can display anything.
const wchar_t* const WindowClass = L"GlintreelPreview";

constexpr int SliderId = 100;
constexpr int PlayId = 101;
constexpr UINT_PTR PlayTimer = 1;
constexpr int MillisecondsPerDelayUnit = 10;
constexpr int StandardDpi = 96;

// Layout in pixels at 96 dots per inch.
constexpr int Margin = 8;
constexpr int RowHeight = 24;
constexpr int LabelHeight = 18;
constexpr int StatusHeight = 54;
constexpr int ButtonWidth = 72;
// 24 + 36 + 54 + 32 = 146 pixels. LayOut spends the four margins above the button row, below it,
// below the two labels and below the status.
constexpr int ControlsHeight = RowHeight + 2 * LabelHeight + StatusHeight + 4 * Margin;

// Sent by the size count's thread: wParam the settings' version, lParam the file's bytes.
constexpr UINT SizeCountedMessage = WM_APP + 1;

RECT ToRect(const ScreenRect& rect) {
    return {rect.x, rect.y, rect.Right(), rect.Bottom()};
}

// A RECT holds its right and bottom edges, a ScreenRect its width and height: {10, 20, 110, 70}
// becomes {10, 20, 100, 50}.
ScreenRect FromRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void SetText(HWND control, const std::string& text) {
    SetWindowTextW(control, ToWide(text).c_str());
}

}  // namespace

CPreviewDlg::CPreviewDlg(const Win32UserLocale& userLocale) : locale(userLocale) {}

// When the owner has destroyed the window first, WM_NCDESTROY has already set `window` to null.
CPreviewDlg::~CPreviewDlg() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
    // Deleted after the window, because the controls use the font without owning it.
    if (font != nullptr) {
        DeleteObject(font);
    }
}

// Rounds to the nearest pixel: 8 becomes 12 at 144 dots per inch, and 18 becomes 23 at 120.
// Without a window, lengths stay as they are.
int CPreviewDlg::Scaled(int pixels) const {
    return MulDiv(pixels,
                  window != nullptr ? static_cast<int>(GetDpiForWindow(window)) : StandardDpi,
                  StandardDpi);
}

// Places the window only when it creates it; otherwise it reappears where the user left it.
void CPreviewDlg::Show(HWND owner) {
    if (window == nullptr) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = ProgramInstance();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        windowClass.hIcon = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
        RegisterClassExW(&windowClass);  // fails harmlessly when registered before
        // `this` travels as the creation parameter, from which WindowProc sets `window` while this
        // call is still running.
        window = CreateWindowExW(0, WindowClass, ToWide(PreviewTitle).c_str(), WS_OVERLAPPEDWINDOW,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                                 nullptr, ProgramInstance(), this);
        if (window == nullptr) {
            return;
        }
        CreateControls();
        // The picture at 1:1 where the screen allows it, covering no part of the dialog.
        HMONITOR monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(monitor, &info);
        // The space needed besides the picture: 16 by 154 pixels at 96 dots per inch, before the
        // border and title bar are added. Adding them moves left and top below zero, so the size
        // is taken as a difference.
        RECT frame{0, 0, 2 * Scaled(Margin), Scaled(ControlsHeight) + Scaled(Margin)};
        AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, GetDpiForWindow(window));
        RECT dialog{};
        GetWindowRect(owner, &dialog);
        const PreviewPlacement placement =
            PlacePreview(FromRect(dialog), {frame.right - frame.left, frame.bottom - frame.top},
                         FromRect(info.rcWork));
        if (placement.dialog != FromRect(dialog)) {
            SetWindowPos(owner, nullptr, placement.dialog.x, placement.dialog.y, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        }
        const RECT place = ToRect(placement.preview);
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

bool CPreviewDlg::IsShown() const {
    return window != nullptr && IsWindowVisible(window);
}

// The controls start without a size, and LayOut places them at the end. Their order of creation is
// also the tab order, Play before the slider.
void CPreviewDlg::CreateControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                               GetDpiForWindow(window));
    font = CreateFontIndirectW(&metrics.lfMessageFont);
    const auto make = [this](const wchar_t* className, const wchar_t* text, DWORD style, int id) {
        const HWND control = CreateWindowExW(
            0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ProgramInstance(), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return control;
    };
    playButton = make(WC_BUTTONW, ToWide(PlayText).c_str(), WS_TABSTOP | BS_PUSHBUTTON, PlayId);
    slider = make(TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, SliderId);
    frameLabel = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    summaryLabel = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    statusLabel = make(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_SUNKEN, 0);
    LayOut();
}

// A window lower than its controls gives an empty area, not one upside down: at 96 dots per inch a
// client height of 100 gives 100 - 146 = -46, which is raised to 8.
RECT CPreviewDlg::PictureArea() const {
    RECT client{};
    GetClientRect(window, &client);
    return {Scaled(Margin), Scaled(Margin), client.right - Scaled(Margin),
            std::max<LONG>(Scaled(Margin), client.bottom - Scaled(ControlsHeight))};
}

// Keeps the controls at the bottom edge, so that added height goes to the picture. For a client
// width of 656 at 96 dots per inch, `width` is 640 and the slider runs from 88 to 648, one margin
// short of the edge.
void CPreviewDlg::LayOut() {
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - 2 * Scaled(Margin);
    int y = client.bottom - Scaled(ControlsHeight) + Scaled(Margin);
    MoveWindow(playButton, Scaled(Margin), y, Scaled(ButtonWidth), Scaled(RowHeight), TRUE);
    MoveWindow(slider, 2 * Scaled(Margin) + Scaled(ButtonWidth), y,
               width - Scaled(ButtonWidth) - Scaled(Margin), Scaled(RowHeight), TRUE);
    y += Scaled(RowHeight) + Scaled(Margin);
    MoveWindow(frameLabel, Scaled(Margin), y, width, Scaled(LabelHeight), TRUE);
    y += Scaled(LabelHeight);
    MoveWindow(summaryLabel, Scaled(Margin), y, width, Scaled(LabelHeight), TRUE);
    y += Scaled(LabelHeight) + Scaled(Margin);
    MoveWindow(statusLabel, Scaled(Margin), y, width, Scaled(StatusHeight), TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

void CPreviewDlg::ShowSettings(const ExportSettings& newSettings) {
    // Cleared first, because ShowFrame writes the notes only while no problem is set.
    problem.clear();
    settings = newSettings;
    CollectedMessages mapMessages;  // notes of the preview, not boxes
    sizeCount.reset();
    preview = std::make_unique<FramePreview>(settings, mapMessages);
    notes = PreviewNotes(mapMessages.texts, CheckExportSettings(settings));
    countedBytes.reset();
    const WPARAM version = ++settingsVersion;
    // Handle and version are captured by value, so the callback on the counting thread touches no
    // member; PostMessageW hands the result to the window's own thread.
    const HWND target = window;
    sizeCount = std::make_unique<ExportSizeCount>(settings, [target, version](uint64_t bytes) {
        if (target != nullptr) {
            PostMessageW(target, SizeCountedMessage, version, static_cast<LPARAM>(bytes));
        }
    });
    const int32_t count = preview->Schedule().frameCount;
    // The range starts at 1 like the frame numbers, and the maximum is held at 1 when there are no
    // frames.
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, 1);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, std::max(1, count));
    EnableWindow(slider, count > 1);
    EnableWindow(playButton, count > 1);
    // Frame 80 becomes 50 when the new schedule has 50 frames, and the initial 0 becomes 1. With
    // no frames 1 is passed, and ShowFrame sets 0.
    ShowFrame(std::clamp(shownFrame, 1, std::max(1, count)));
}

// The text stays through slider moves and playback until the next ShowSettings clears it.
void CPreviewDlg::ShowProblem(const std::string& text) {
    problem = text;
    SetText(statusLabel, text);
}

// Does nothing before the first ShowSettings. The number has to lie between 1 and the frame count,
// which callers ensure by clamping or wrapping; an empty schedule is handled here.
void CPreviewDlg::ShowFrame(int32_t frameNumber) {
    if (!preview) {
        return;
    }
    const FrameSchedule& schedule = preview->Schedule();
    if (schedule.frameCount < 1) {
        // Frame 0 tells PaintPicture to leave the area black.
        shownFrame = 0;
        SetText(frameLabel, PreviewFrameLine(0, 0, COleDateTime::Invalid(), locale));
        SetWindowTextW(summaryLabel, L"");
        playing = false;
        KillTimer(window, PlayTimer);
        SetText(playButton, PlayText);
    } else {
        shownFrame = frameNumber;
        preview->RenderFrame(frameNumber, picture);
        // TBM_SETPOS sends no WM_HSCROLL, so this does not lead back into ShowFrame.
        SendMessageW(slider, TBM_SETPOS, TRUE, frameNumber);
        SetText(frameLabel, PreviewFrameLine(frameNumber, schedule.frameCount,
                                             preview->FrameTimeOf(frameNumber), locale));
        SetText(summaryLabel, PreviewSummaryLine(schedule, countedBytes, locale));
        if (playing) {
            // The timer is set anew for this frame's own delay: 5 units give 50 ms, and 0 is
            // raised to 1, giving 10 ms. The same id replaces a pending timer, so moving the
            // slider during playback restarts the wait.
            const int delay = FrameDelay(settings, schedule, frameNumber);
            SetTimer(window, PlayTimer,
                     static_cast<UINT>(std::max(1, delay)) * MillisecondsPerDelayUnit, nullptr);
        }
    }
    if (problem.empty()) {
        SetText(statusLabel, notes);
    }
    const RECT area = PictureArea();
    // No erasing is needed, as PaintPicture fills the whole area itself.
    InvalidateRect(window, &area, FALSE);
}

void CPreviewDlg::PaintPicture(HDC dc) {
    const RECT area = PictureArea();
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!preview || shownFrame < 1) {
        return;
    }
    // Laid out like a BITMAPINFO with a full colour table, which the cast in StretchDIBits relies
    // on.
    struct {
        BITMAPINFOHEADER header;
        std::array<RGBQUAD, 256> colours;
    } bitmap{};
    bitmap.header.biSize = sizeof bitmap.header;
    bitmap.header.biWidth = CanvasWidth;
    bitmap.header.biHeight = -CanvasHeight;  // rows from the top, as the frame holds them
    bitmap.header.biPlanes = 1;
    bitmap.header.biBitCount = 8;
    bitmap.header.biCompression = BI_RGB;
    bitmap.header.biClrUsed = 16;
    const Palette& palette = preview->Colours();
    for (size_t i = 0; i < 16; ++i) {
        // The palette stores red, green, blue, while RGBQUAD starts with blue: colour 2 takes
        // bytes 8, 7 and 6.
        bitmap.colours[i] = {palette[i * 3 + 2], palette[i * 3 + 1], palette[i * 3], 0};
    }
    const double scale = PictureScale(area.right - area.left, area.bottom - area.top);
    const int width = static_cast<int>(CanvasWidth * scale);
    const int height = static_cast<int>(CanvasHeight * scale);
    // Half the spare space goes before the picture: 640 pixels in an area 700 wide start 30 from
    // its left edge.
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetStretchBltMode(dc, COLORONCOLOR);  // nearest neighbour: no blur
    StretchDIBits(dc, x, y, width, height, 0, 0, CanvasWidth, CanvasHeight, picture.Data(),
                  reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
}

// The flag changes before ShowFrame is called, because ShowFrame sets the timer only while
// `playing` is true.
void CPreviewDlg::TogglePlaying() {
    playing = !playing;
    SetText(playButton, playing ? PauseText : PlayText);
    if (playing) {
        ShowFrame(shownFrame);
    } else {
        KillTimer(window, PlayTimer);
    }
}

LRESULT CALLBACK CPreviewDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CPreviewDlg*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<CPreviewDlg*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Set here and not from CreateWindowExW's result, because HandleMessage needs it for
        // messages sent during creation.
        self->window = window;
    }
    // Messages that come before WM_NCCREATE have no object to go to yet.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT CPreviewDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            LayOut();
            return 0;
        case SizeCountedMessage:
            // A count of earlier settings may still be queued: version 3 is dropped once
            // settingsVersion is 4.
            if (wParam == settingsVersion && preview) {
                countedBytes = static_cast<uint64_t>(lParam);
                SetText(summaryLabel,
                        PreviewSummaryLine(preview->Schedule(), countedBytes, locale));
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            PaintPicture(dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lParam) == slider) {
                ShowFrame(static_cast<int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0)));
            }
            return 0;
        case WM_TIMER:
            if (wParam == PlayTimer && preview) {
                // SetTimer repeats until killed, so the timer ends here and ShowFrame sets the
                // next one if still playing. After frame 50 of 50 comes frame 1.
                KillTimer(window, PlayTimer);
                const int32_t count = preview->Schedule().frameCount;
                ShowFrame(shownFrame >= count ? 1 : shownFrame + 1);
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == PlayId) {
                TogglePlaying();
            } else if (LOWORD(wParam) == IDCANCEL) {  // Escape, through IsDialogMessage
                ShowWindow(window, SW_HIDE);
            }
            return 0;
        case WM_CLOSE:
            // Handled without DefWindowProcW, which would destroy the window; hidden, it keeps its
            // place and preview for the next Show.
            playing = false;
            KillTimer(window, PlayTimer);
            SetText(playButton, PlayText);
            ShowWindow(window, SW_HIDE);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // Taking the suggested size brings a WM_SIZE, and LayOut then uses the new resolution.
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_NCDESTROY: {
            // The last message a window gets. Forgetting the handle keeps the destructor from
            // destroying it again; the local copy serves the default handling.
            const HWND destroyed = window;
            window = nullptr;
            return DefWindowProcW(destroyed, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace glint
