// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/CGlintreelDlg.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstring>
#include <cwctype>
#include <string>

#include "dialog/ControlIds.h"
#include "dialog/DialogTemplate.h"
#include "dialog/ViewTexts.h"
#include "dialog/WindowMessageSink.h"
#include "io/WideText.h"
#include "win32/CAboutDlg.h"
#include "win32/CExtrasDlg.h"
#include "win32/CSiteMapsDlg.h"
#include "win32/DialogTemplateBytes.h"
#include "win32/SiteMapRun.h"
#include "win32/Win32PathPicker.h"

namespace glint {

namespace {

// System-menu commands: the low four bits stay clear, as the system requires.
constexpr UINT AboutCommand = 0x0010;
constexpr UINT SiteMapsCommand = 0x0020;
constexpr UINT AboutMenuString = 101;
constexpr UINT_PTR PreviewTimer = 1;
constexpr UINT PreviewDelayMs = 150;

// The edits that complete file names and take dropped files.
constexpr int PathEditIds[] = {ExportFileId, FirstMapId, SecondMapId, ThirdMapId, DataDirectoryId};

// The control an Alt+letter of a group box's mnemonic leads to. Windows would move on from the
// group box in template order, where our group boxes stand last; NoControlId for other keys.
int GroupBoxMnemonicTarget(wchar_t key) {
    const DialogTemplate& dialog = MainDialogTemplate();
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind != ControlKind::GroupBox) {
            continue;
        }
        // The letter after the ampersand is the mnemonic: a box titled "E&xport" answers to both x
        // and X. The cast to unsigned char keeps a letter above 127 from turning into a negative
        // number before it is widened.
        const char* const ampersand = std::strchr(control.text, '&');
        if (ampersand != nullptr && ampersand[1] != '\0' &&
            std::towlower(static_cast<wint_t>(static_cast<unsigned char>(ampersand[1]))) ==
                std::towlower(static_cast<wint_t>(key))) {
            return MnemonicTarget(dialog, control);
        }
    }
    return NoControlId;
}

bool IsPathEdit(int id) {
    for (int pathId : PathEditIds) {
        if (pathId == id) {
            return true;
        }
    }
    return false;
}

// Loaded without LR_SHARED, so the icon belongs to the caller; the dialog's destructor destroys
// both of its icons.
HICON LoadAppIcon(int size) {
    return static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(AppIconResource),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

CGlintreelDlg::CGlintreelDlg(SettingsKeyStore& store)
    : Win32Dialog(MainDialogTemplate(), MainDialogFrame()), behaviour(window, locale, store) {}

CGlintreelDlg::~CGlintreelDlg() {
    for (HICON icon : {bigIcon, smallIcon}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

// Creates the dialog and runs the program's message loop until WM_QUIT; returns 1 when the dialog
// cannot be created. Each message is offered to the preview window first, then checked for a group
// box mnemonic, then offered to the dialog, and dispatched plainly only if none of them took it.
int CGlintreelDlg::Run() {
    if (!Create(nullptr)) {
        return 1;
    }
    ShowWindow(Handle(), SW_SHOW);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (previewWindow && previewWindow->Handle() != nullptr &&
            IsDialogMessageW(previewWindow->Handle(), &message)) {
            continue;
        }
        // Has to come before IsDialogMessageW, which would follow the mnemonic in its own way. The
        // window test leaves Alt keys pressed in other windows alone.
        if (message.message == WM_SYSCHAR && Handle() != nullptr &&
            (message.hwnd == Handle() || IsChild(Handle(), message.hwnd))) {
            if (const int target = GroupBoxMnemonicTarget(static_cast<wchar_t>(message.wParam));
                target != NoControlId) {
                window.FocusItem(target);
                continue;
            }
        }
        // The handle is asked for anew with each message, because the one before may have
        // destroyed the dialog.
        if (Handle() != nullptr && IsDialogMessageW(Handle(), &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

bool CGlintreelDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            result = FALSE;  // the behaviour has put the focus on the export file
            return true;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            result = TRUE;
            return true;
        case WM_SYSCOMMAND:
            result = OnSysCommand(wParam) ? TRUE : FALSE;
            // False for commands that are not ours, so that the system still moves, minimises and
            // closes the window.
            return result == TRUE;
        case WM_HELP:  // F1
            behaviour.ShowHelp();
            result = TRUE;
            return true;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            result = TRUE;
            return true;
        case WM_TIMER:
            if (wParam == PreviewTimer) {
                // A window timer repeats until it is killed; this makes it fire once for each
                // pause.
                KillTimer(Handle(), PreviewTimer);
                UpdatePreview();
            }
            result = TRUE;
            return true;
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<INT_PTR>(bigIcon);
            return true;
        default:
            (void)lParam;
            return false;
    }
}

void CGlintreelDlg::OnInitDialog() {
    // Comes before behaviour.Start() below, which works on the controls through `window`.
    window.Attach(Handle());
    bigIcon = LoadAppIcon(GetSystemMetrics(SM_CXICON));
    smallIcon = LoadAppIcon(GetSystemMetrics(SM_CXSMICON));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));

    if (const HMENU menu = GetSystemMenu(Handle(), FALSE)) {
        wchar_t about[128] = {};
        // If the text cannot be loaded, the separator and the about entry are left out; the entry
        // for the maps is added all the same.
        if (LoadStringW(ProgramInstance(), AboutMenuString, about, 128) > 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(menu, MF_STRING, AboutCommand, about);
        }
        AppendMenuW(menu, MF_STRING, SiteMapsCommand, ToWide(SiteMapsMenuText).c_str());
    }
    for (int id : PathEditIds) {
        // File names completed as they are typed, as in Explorer's address bar.
        SHAutoComplete(GetDlgItem(Handle(), id), SHACF_FILESYSTEM | SHACF_AUTOSUGGEST_FORCE_ON);
    }
    DragAcceptFiles(Handle(), TRUE);
    behaviour.Start();
}

void CGlintreelDlg::OnCommand(int id, int notification) {
    switch (id) {
        case IDOK:
            behaviour.CreateGif(exportRunner);
            return;
        case IDCANCEL:
            // The behaviour may refuse to leave, and then nothing is closed. Otherwise the preview
            // goes before the dialog itself, and PostQuitMessage ends the loop in Run.
            if (behaviour.Exit()) {
                previewWindow.reset();
                Destroy();
                PostQuitMessage(0);
            }
            return;
        case PreviewId:
            ShowPreview();
            return;
        case ExtrasId:
            if (notification == BN_CLICKED) {
                CExtrasDlg extras(behaviour.ExtrasRecord());
                // The extras are changed in a window of their own, so no notification of this
                // dialog's fields announces them; the timer is started here. After "Cancel" the
                // preview needs no update.
                if (extras.DoModal(Handle()) == IDOK && previewWindow) {
                    SetTimer(Handle(), PreviewTimer, PreviewDelayMs, nullptr);
                }
            }
            return;
        case BrowseExportFileId:
        case BrowseFirstMapId:
        case BrowseSecondMapId:
        case BrowseThirdMapId:
        case BrowseDataDirectoryId:
            if (notification == BN_CLICKED) {
                Win32PathPicker picker(Handle());
                behaviour.Browse(id, picker);
            }
            return;
        case MilesId:
        case KilometersId:
            if (notification == BN_CLICKED) {
                behaviour.SelectUnits(id == KilometersId);
            }
            // Leaves the switch rather than the method, so that a change of units also reaches the
            // preview check below.
            break;
        default:
            break;
    }
    // Every change of a field reaches an open preview, once typing pauses.
    if (previewWindow && (notification == EN_CHANGE || notification == BN_CLICKED) &&
        id != ExportFileId) {
        // Setting a timer that is already running starts its delay again. Keys at 0, 100 and 200
        // ms lead to a single update at about 350 ms. The name of the export file starts no timer.
        SetTimer(Handle(), PreviewTimer, PreviewDelayMs, nullptr);
    }
}

bool CGlintreelDlg::OnSysCommand(WPARAM command) {
    // The system uses the low four bits of the command for itself, so they are masked off before
    // comparing: 0x0023 counts as 0x0020.
    switch (command & 0xFFF0) {
        case AboutCommand: {
            CAboutDlg about;
            about.DoModal(Handle());
            return true;
        }
        case SiteMapsCommand:
            behaviour.MakeSiteMaps(*this, previewWindow && previewWindow->IsShown());
            return true;
        default:
            return false;
    }
}

void CGlintreelDlg::OnDropFiles(HDROP drop) {
    POINT point{};
    DragQueryPoint(drop, &point);
    // Both calls use client coordinates, so the point needs no conversion. A drop beside the
    // controls yields the dialog itself, which is no path edit and so takes nothing.
    const HWND target = ChildWindowFromPointEx(Handle(), point, CWP_SKIPINVISIBLE);
    const int id = target != nullptr ? GetDlgCtrlID(target) : 0;
    // Without a buffer the call returns the length without the closing null: a path of 20
    // characters needs room for 21 and is cut back to 20 afterwards. Only the first of several
    // dropped files is used.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (IsPathEdit(id) && length > 0) {
        std::wstring path(length + 1, L'\0');
        DragQueryFileW(drop, 0, path.data(), length + 1);
        path.resize(length);
        // As if typed over the whole text, so that the edit's limit applies.
        SendMessageW(target, EM_SETSEL, 0, -1);
        // TRUE lets the user undo the replacement. The edit reports the change with EN_CHANGE, so
        // an open preview follows a dropped file as it does typing.
        SendMessageW(target, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
        SetFocus(target);
    }
    // Frees the system's memory for the drop, also when no edit took the file.
    DragFinish(drop);
}

std::unique_ptr<ProgressWindow> CGlintreelDlg::CreateProgressWindow(StopRequest& stop) {
    auto progress = std::make_unique<CProgressDlg>(stop);
    // Owned by no window: an owned window would hide with the minimised dialog.
    if (!progress->Create(nullptr)) {
        // The caller gets null when the window could not be created. Otherwise it owns the window,
        // which refers to `stop`, so `stop` must live longer.
        return nullptr;
    }
    return progress;
}

void CGlintreelDlg::EnableMainWindow(bool enabled) {
    EnableWindow(Handle(), enabled ? TRUE : FALSE);
}

void CGlintreelDlg::ShowPreview() {
    // The window object is created on first use and kept. A new one has shown nothing yet, so the
    // behaviour drops what it remembers of an earlier preview; one that is merely shown again
    // skips this step.
    if (!previewWindow) {
        previewWindow = std::make_unique<CPreviewDlg>(locale);
        behaviour.ForgetPreview();
    }
    previewWindow->Show(Handle());
    UpdatePreview();
}

void CGlintreelDlg::UpdatePreview() {
    // The timer may fire after the preview has been hidden, so both conditions are tested here and
    // not only where it is set.
    if (previewWindow && previewWindow->IsShown()) {
        behaviour.FollowInPreview(*previewWindow);
    }
}

bool CGlintreelDlg::AskSite(const SiteSettings& site, const MakeMaps& makeMaps) {
    CSiteMapsDlg ask(site, makeMaps);
    // Anything but "OK", including a dialog that could not be opened, counts as no.
    return ask.DoModal(Handle()) == IDOK;
}

Expected<WrittenSiteMaps> CGlintreelDlg::WriteMaps(const SiteMapRequest& request,
                                                   const std::string& folder) {
    // Over the site window, the popup of the dialog that is open.
    return RunSiteMaps(GetLastActivePopup(Handle()), request, folder);
}

}  // namespace glint
