// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CPreviewDlg.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "dialog/DateTimeText.h"
#include "engine/FrameCanvas.h"
#include "export/ExportWarnings.h"
#include "export/FrameSchedule.h"
#include "io/WideText.h"
#include "win32/Win32Dialog.h"

namespace glint {

namespace {

const wchar_t* const WindowClass = L"GlintreelPreview";
const wchar_t* const WindowTitle = L"Glintreel preview";
const wchar_t* const PlayText = L"Play";
const wchar_t* const PauseText = L"Pause";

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
constexpr int ControlsHeight = RowHeight + 2 * LabelHeight + StatusHeight + 4 * Margin;

// Map problems of the preview's settings, gathered for the status line.
class NoteCollector : public MessageSink {
public:
    void ShowMessage(const std::string& text, MessageKind) override {
        notes += (notes.empty() ? "" : " ") + text;
    }
    std::string notes;
};

// The largest whole factor that fits, or the fraction that fits when not even 1:1 does.
double ScaleToFit(int width, int height) {
    const double fit = std::min(static_cast<double>(width) / CanvasWidth,
                                static_cast<double>(height) / CanvasHeight);
    return fit >= 1.0 ? std::floor(fit) : std::max(fit, 0.1);
}

void SetText(HWND control, const std::string& text) {
    SetWindowTextW(control, ToWide(text).c_str());
}

}  // namespace

CPreviewDlg::CPreviewDlg(const Win32UserLocale& userLocale) : locale(userLocale) {}

CPreviewDlg::~CPreviewDlg() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
}

int CPreviewDlg::Scaled(int pixels) const {
    return MulDiv(pixels,
                  window != nullptr ? static_cast<int>(GetDpiForWindow(window)) : StandardDpi,
                  StandardDpi);
}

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
        window = CreateWindowExW(0, WindowClass, WindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                 ProgramInstance(), this);
        if (window == nullptr) {
            return;
        }
        CreateControls();
        // The picture at 1:1 and the controls under it, within the screen's free area, beside
        // the dialog on the side with more room.
        HMONITOR monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(monitor, &info);
        const RECT work = info.rcWork;
        RECT frame{0, 0, CanvasWidth + 2 * Scaled(Margin),
                   CanvasHeight + Scaled(ControlsHeight) + Scaled(Margin)};
        AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, GetDpiForWindow(window));
        const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
        const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
        RECT dialog{};
        GetWindowRect(owner, &dialog);
        const int roomRight = work.right - dialog.right;
        const int roomLeft = dialog.left - work.left;
        int x = roomRight >= roomLeft ? dialog.right : dialog.left - width;
        x = std::clamp<int>(x, work.left, work.right - width);
        const int y = std::clamp<int>(dialog.top, work.top, work.bottom - height);
        SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

bool CPreviewDlg::IsShown() const {
    return window != nullptr && IsWindowVisible(window);
}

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
    playButton = make(WC_BUTTONW, PlayText, WS_TABSTOP | BS_PUSHBUTTON, PlayId);
    slider = make(TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, SliderId);
    frameLabel = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    summaryLabel = make(WC_STATICW, L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0);
    statusLabel = make(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_SUNKEN, 0);
    LayOut();
}

RECT CPreviewDlg::PictureArea() const {
    RECT client{};
    GetClientRect(window, &client);
    return {Scaled(Margin), Scaled(Margin), client.right - Scaled(Margin),
            std::max<LONG>(Scaled(Margin), client.bottom - Scaled(ControlsHeight))};
}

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

void CPreviewDlg::SetSettings(const ExportSettings& newSettings) {
    problem.clear();
    settings = newSettings;
    NoteCollector collector;
    preview = std::make_unique<FramePreview>(settings, collector);
    notes = collector.notes;
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        notes += (notes.empty() ? "" : " ") + warning.text;
    }
    const int32_t count = preview->Schedule().frameCount;
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, 1);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, std::max(1, count));
    EnableWindow(slider, count > 1);
    EnableWindow(playButton, count > 1);
    ShowFrame(std::clamp(shownFrame, 1, std::max(1, count)));
}

void CPreviewDlg::ShowProblem(const std::string& text) {
    problem = text;
    SetText(statusLabel, text);
}

void CPreviewDlg::ShowFrame(int32_t frameNumber) {
    if (!preview) {
        return;
    }
    const FrameSchedule& schedule = preview->Schedule();
    if (schedule.frameCount < 1) {
        shownFrame = 0;
        SetWindowTextW(frameLabel, L"No frame");
        SetWindowTextW(summaryLabel, L"");
        playing = false;
        KillTimer(window, PlayTimer);
        SetWindowTextW(playButton, PlayText);
    } else {
        shownFrame = frameNumber;
        preview->RenderFrame(frameNumber, picture);
        SendMessageW(slider, TBM_SETPOS, TRUE, frameNumber);
        SetText(frameLabel, "Frame " + std::to_string(frameNumber) + " of " +
                                std::to_string(schedule.frameCount) + ": " +
                                FormatDateTimeText(preview->FrameTimeOf(frameNumber), locale));
        char length[32];
        std::snprintf(length, sizeof length, "%.2f", schedule.lengthSeconds);
        SetText(summaryLabel,
                std::to_string(schedule.frameCount) + " frames, " + length + " seconds, about " +
                    locale.FormatByteSize(preview->EstimatedFileSize()) + " (measured on " +
                    std::to_string(preview->FramesMeasured()) + " of them)");
        if (playing) {
            const int delay = FrameDelay(settings, schedule, frameNumber);
            SetTimer(window, PlayTimer,
                     static_cast<UINT>(std::max(1, delay)) * MillisecondsPerDelayUnit, nullptr);
        }
    }
    if (problem.empty()) {
        SetText(statusLabel, notes);
    }
    const RECT area = PictureArea();
    InvalidateRect(window, &area, FALSE);
}

void CPreviewDlg::PaintPicture(HDC dc) {
    const RECT area = PictureArea();
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!preview || shownFrame < 1) {
        return;
    }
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
        bitmap.colours[i] = {palette[i * 3 + 2], palette[i * 3 + 1], palette[i * 3], 0};
    }
    const double scale = ScaleToFit(area.right - area.left, area.bottom - area.top);
    const int width = static_cast<int>(CanvasWidth * scale);
    const int height = static_cast<int>(CanvasHeight * scale);
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetStretchBltMode(dc, COLORONCOLOR);  // nearest neighbour: no blur
    StretchDIBits(dc, x, y, width, height, 0, 0, CanvasWidth, CanvasHeight, picture.Data(),
                  reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
}

void CPreviewDlg::TogglePlaying() {
    playing = !playing;
    SetWindowTextW(playButton, playing ? PauseText : PlayText);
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
        self->window = window;
    }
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
            playing = false;
            KillTimer(window, PlayTimer);
            SetWindowTextW(playButton, PlayText);
            ShowWindow(window, SW_HIDE);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_NCDESTROY: {
            const HWND destroyed = window;
            window = nullptr;
            return DefWindowProcW(destroyed, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace glint
