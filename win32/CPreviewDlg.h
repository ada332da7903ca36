// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "win32/WindowsApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dialog/PreviewTarget.h"
#include "engine/FrameCanvas.h"
#include "export/ExportSizeCount.h"
#include "export/FramePreview.h"
#include "exportsettings/ExportSettings.h"
#include "win32/Win32UserLocale.h"

namespace glint {

// A window beside the main dialog that shows any frame of the export, scaled to fit (whole
// factors where they fit, nearest neighbour), with a slider, Play and Pause, the file's
// estimated size and every warning. Escape and the close box hide it.
class CPreviewDlg : public PreviewTarget {
public:
    explicit CPreviewDlg(const Win32UserLocale& locale);
    ~CPreviewDlg() override;
    CPreviewDlg(const CPreviewDlg&) = delete;
    CPreviewDlg& operator=(const CPreviewDlg&) = delete;

    // Creates the window when needed, beside `owner` on the side with room, and shows it.
    void Show(HWND owner);
    bool IsShown() const;
    HWND Handle() const { return window; }

    // Keeps the frame position where it can; a problem shows in the status line.
    void ShowSettings(const ExportSettings& settings) override;
    void ShowProblem(const std::string& text) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void LayOut();
    void ShowFrame(int32_t frameNumber);
    void PaintPicture(HDC dc);
    void TogglePlaying();
    int Scaled(int pixels) const;
    RECT PictureArea() const;

    const Win32UserLocale& locale;
    HWND window = nullptr;
    HWND slider = nullptr;
    HWND playButton = nullptr;
    HWND frameLabel = nullptr;
    HWND summaryLabel = nullptr;
    HWND statusLabel = nullptr;
    HFONT font = nullptr;
    ExportSettings settings;
    std::unique_ptr<FramePreview> preview;
    std::unique_ptr<ExportSizeCount> sizeCount;  // of `settings`; stopped when they change
    std::optional<uint64_t> countedBytes;
    uint64_t settingsVersion = 0;
    FrameCanvas picture;
    int32_t shownFrame = 0;
    std::string notes;    // map problems and warnings of the settings shown, one to a line
    std::string problem;  // a field of the dialog that is not valid
    bool playing = false;
};

}  // namespace glint
