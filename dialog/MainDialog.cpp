// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/MainDialog.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "archive/DataFolderText.h"
#include "dialog/ControlIds.h"
#include "dialog/DataExchange.h"
#include "dialog/DialogTemplate.h"
#include "dialog/HelpText.h"
#include "dialog/PictureMapOffer.h"
#include "dialog/WindowMessageSink.h"
#include "export/ExportName.h"
#include "export/ExportWarnings.h"
#include "export/OutputSparesInputs.h"
#include "exportsettings/SettingsLimits.h"
#include "io/AtomicFile.h"
#include "io/Utf8Path.h"
#include "mapmaker/ImageMap.h"
#include "settings/SettingsChanges.h"
#include "settings/SettingsStore.h"

namespace glint {

namespace {

constexpr int UnitsKilometres = 1;

const char* const NoExportFileMessage = "No export file name entered.";
const char* const OverwriteQuestion = "Export file already exists, overwrite?";
const char* const NotCreatedMessage = "Export file could not be created.";
// The title after an export stopped with Cancel; the earlier file stays as it was.
const char* const CancelledText = "Export cancelled.";
const char* const NotWrittenMessage = "Export file could not be written.";
const char* const GoOnQuestion = "Create the GIF all the same?";
const char* const PictureInMapFieldHint =
    "It is a picture: pick it with the map's \"...\" button to make a map of it.";
const char* const NotReadNotStoredMessage =
    "The settings are not stored: the stored settings could not be read when Glintreel started "
    "and still cannot be read, and storing now would replace them with the built-in ones.";
const char* const NotStoredMessage =
    "The settings are stored, except these fields, which keep their stored values:";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(PathFromUtf8(path), error);
}

// A failure's message, with the system's reason on a line of its own when there is one.
std::string WithReason(const char* message, const std::string& reason) {
    return reason.empty() ? std::string(message) : message + ('\n' + reason);
}

// The export file as the user's system writes paths.
std::filesystem::path ShownPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(PathFromUtf8(path), error);
    if (error) {
        file = PathFromUtf8(path);
    }
    return file.lexically_normal().make_preferred();
}

// Where the last export went and how big it is, in the title bar until the next one.
std::string WrittenTitle(const std::string& path, const UserLocale& locale) {
    const std::filesystem::path file = ShownPath(path);
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(file, error);
    return std::string(MainDialogTemplate().caption) + " - " + Utf8FromPath(file) + " written, " +
           locale.FormatByteSize(error ? 0 : bytes);
}

// A failed export must not leave the title saying that an earlier one was written.
std::string NotWrittenTitle(const std::string& path) {
    return std::string(MainDialogTemplate().caption) + " - " + Utf8FromPath(ShownPath(path)) +
           " not written";
}

}  // namespace

void ExchangeMainDialog(DataExchange& exchange, ExportSettings& record) {
    exchange.ExchangeText(CommentId, Limits.commentText, record.commentText);
    exchange.ExchangeText(DataDirectoryId, Limits.dataDirectory, record.dataDirectory);
    exchange.ExchangeText(ExportFileId, Limits.exportFile, record.exportFile);
    exchange.ExchangeInteger(IterationsId, Limits.iterations, record.iterations);
    exchange.ExchangeText(FirstMapId, Limits.mapFile[0], record.mapFile[0]);
    exchange.ExchangeText(SecondMapId, Limits.mapFile[1], record.mapFile[1]);
    exchange.ExchangeText(ThirdMapId, Limits.mapFile[2], record.mapFile[2]);
    exchange.ExchangeInteger(PersistenceId, Limits.persistenceMinutes, record.persistenceMinutes);
    exchange.ExchangeInteger(RateId, Limits.rateMinutesPerSecond, record.rateMinutesPerSecond);
    exchange.ExchangeRadio(FirstRangeId, record.zoom);
    exchange.ExchangeDateTime(StartTimeId, record.startTime);
    exchange.ExchangeDateTime(EndTimeId, record.endTime);
    exchange.ExchangeInteger(FrameDelayId, Limits.frameDelay, record.frameDelay);
    exchange.ExchangeInteger(LastFrameDelayId, Limits.lastFrameDelay, record.lastFrameDelay);
    exchange.ExchangeInteger(FirstRingsId, Limits.ringCount[0], record.ringCount[0]);
    exchange.ExchangeInteger(SecondRingsId, Limits.ringCount[1], record.ringCount[1]);
    exchange.ExchangeInteger(ThirdRingsId, Limits.ringCount[2], record.ringCount[2]);
    exchange.ExchangeCheck(CrosshairsId, record.crosshairs);
    exchange.ExchangeCheck(LabelRingsId, record.labelRings);
    exchange.ExchangeRadio(MilesId, record.units);
    exchange.ExchangeCheck(SmallFileId, record.compact);
}

MainDialog::MainDialog(DialogWindow& dialogWindow, const UserLocale& userLocale,
                       SettingsKeyStore& settingsStore)
    : window(dialogWindow), locale(userLocale), store(settingsStore) {}

void MainDialog::Start() {
    WindowMessageSink sink(window);
    storedUnread = LoadSettings(settings, store, sink) == LoadOutcome::NotRead;
    stored = settings;
    DataExchange exchange(window, MainDialogTemplate(), locale, ExchangeDirection::IntoControls);
    ExchangeMainDialog(exchange, settings);
    LabelRangeButtons(settings.units == UnitsKilometres);
    window.FocusItem(ExportFileId);
}

// The first refusal is shown, with the focus on its control.
bool MainDialog::TakeControls() {
    DataExchange exchange(window, MainDialogTemplate(), locale, ExchangeDirection::FromControls);
    ExchangeMainDialog(exchange, settings);
    if (!exchange.Failed()) {
        return true;
    }
    const ExchangeFailure& failure = exchange.Failures().front();
    window.ShowMessageBox(failure.message, MessageIcon::Exclamation, MessageButtons::Ok);
    window.FocusItem(failure.id);
    return false;
}

void MainDialog::CreateGif(ExportRunner& runner) {
    if (exporting) {
        return;
    }
    if (!TakeControls()) {
        window.SetTitle(MainDialogTemplate().caption);
        return;
    }
    if (settings.exportFile.empty()) {
        RefuseExportFile(NoExportFileMessage, MessageIcon::Stop);
        return;
    }
    // Refused at once: no question is worth answering for a file that cannot be made.
    if (const Status refused = CheckExportName(settings.exportFile); !refused.Ok()) {
        RefuseExportFile(std::string(NotCreatedMessage) + '\n' + refused.Message(),
                         MessageIcon::Exclamation);
        return;
    }
    settings.exportFile = CompleteExportName(settings.exportFile);
    const std::string path = settings.exportFile;
    // Writing the map or a daily file would destroy what the animation is made of.
    if (const Status refused = CheckOutputSparesInputs(settings); !refused.Ok()) {
        RefuseExportFile(std::string(NotCreatedMessage) + '\n' + refused.Message(),
                         MessageIcon::Exclamation);
        return;
    }
    bool withoutMap = false;
    const bool confirmed =
        ConfirmWarnings(withoutMap) &&
        (!FileExists(path) || window.ShowMessageBox(OverwriteQuestion, MessageIcon::Question,
                                                    MessageButtons::YesNo) == MessageAnswer::Yes);
    if (!confirmed) {
        window.SetTitle(NotWrittenTitle(path));
        return;
    }
    const Expected<std::unique_ptr<AtomicFile>> file = AtomicFile::Create(path);
    if (!file.Ok()) {
        RefuseExportFile(WithReason(NotCreatedMessage, file.Message()), MessageIcon::Exclamation);
        return;
    }
    ExportSettings exported = settings;
    if (withoutMap && settings.zoom >= 0 && settings.zoom < RangeCount) {
        // The user agreed to an animation without the map: the export need not refuse it again.
        exported.mapFile[static_cast<size_t>(settings.zoom)].clear();
    }
    ExportMinimised(runner, exported, **file, path);
}

// A refusal of the export file: the title no longer speaks of an earlier export, and the focus
// goes to the field, so that typing goes on there and not into a button.
void MainDialog::RefuseExportFile(const std::string& text, MessageIcon icon) {
    const std::string typed = settings.exportFile;
    window.SetTitle(typed.empty() ? std::string(MainDialogTemplate().caption)
                                  : NotWrittenTitle(CompleteExportName(typed)));
    window.ShowMessageBox(text, icon, MessageButtons::Ok);
    window.FocusItem(ExportFileId);
}

// The dialog waits minimised while the progress window shows the export, then comes back as
// it was.
void MainDialog::ExportMinimised(ExportRunner& runner, const ExportSettings& exported,
                                 AtomicFile& file, const std::string& path) {
    exporting = true;
    window.ShowMinimised();
    const bool progressShown = runner.ShowProgress();
    if (progressShown) {
        window.EnableItem(CreateGifId, false);
    }
    window.ShowWaitCursor(true);
    const ExportResult result = runner.RunExport(exported, file);
    runner.CloseProgress();
    window.EnableItem(CreateGifId, true);
    window.Restore();
    window.ShowWaitCursor(false);
    exporting = false;
    if (result.outcome == ExportOutcome::Cancelled) {
        window.SetTitle(std::string(MainDialogTemplate().caption) + " - " + CancelledText);
    } else if (result.outcome == ExportOutcome::NotWritten) {
        window.SetTitle(NotWrittenTitle(path));
        window.ShowMessageBox(WithReason(NotWrittenMessage, result.detail),
                              MessageIcon::Exclamation, MessageButtons::Ok);
    } else {
        window.SetTitle(WrittenTitle(path, locale));
    }
}

bool MainDialog::Exit() {
    if (exporting) {
        return false;
    }
    // A field that is not valid keeps its stored value; the others are not lost with it.
    ExportSettings taken = stored;
    // The extras have no control here; the extras window checked them when it took them.
    taken.ageClasses = settings.ageClasses;
    taken.statistics = settings.statistics;
    taken.activityGraph = settings.activityGraph;
    DataExchange exchange(window, MainDialogTemplate(), locale, ExchangeDirection::FromControls,
                          FailureHandling::KeepFieldAndGoOn);
    ExchangeMainDialog(exchange, taken);
    settings = taken;
    if (exchange.Failed()) {
        std::string text = NotStoredMessage;
        for (const ExchangeFailure& failure : exchange.Failures()) {
            text += "\n\n" + FieldLabel(failure.id) + ' ' + failure.message;
        }
        window.ShowMessageBox(text, MessageIcon::Exclamation, MessageButtons::Ok);
    }
    if (storedUnread) {
        // The controls started from the built-in settings, not from the stored ones: only what
        // the user changed may replace what is stored, which is read again first.
        ExportSettings current;
        CollectedMessages reasons;
        if (LoadSettings(current, store, reasons) == LoadOutcome::NotRead) {
            std::string text = NotReadNotStoredMessage;
            for (const std::string& reason : reasons.texts) {
                text += "\n\n" + reason;
            }
            window.ShowMessageBox(text, MessageIcon::Exclamation, MessageButtons::Ok);
            return true;
        }
        settings = KeepChanges(current, stored, settings);
        storedUnread = false;
    }
    if (const Status saved = SaveSettings(settings, store, site ? &*site : nullptr); !saved.Ok()) {
        WindowMessageSink(window).ShowMessage(saved.Message(), MessageKind::Warning);
    }
    stored = settings;
    return true;
}

void MainDialog::SelectUnits(bool kilometres) {
    LabelRangeButtons(kilometres);
}

void MainDialog::LabelRangeButtons(bool kilometres) {
    window.SetItemText(FirstRangeId, kilometres ? "160 km" : "100 mi");
    window.SetItemText(SecondRangeId, kilometres ? "320 km" : "200 mi");
    window.SetItemText(ThirdRangeId, kilometres ? "480 km" : "300 mi");
}

void MainDialog::Browse(int buttonId, PathPicker& picker) {
    struct BrowseButton {
        int buttonId;
        int fieldId;
        PathPickKind kind;
        const char* title;
    };
    static constexpr BrowseButton Buttons[] = {
        {BrowseExportFileId, ExportFileId, PathPickKind::SaveFile, "Export file"},
        {BrowseFirstMapId, FirstMapId, PathPickKind::OpenFile, "Background map for "},
        {BrowseSecondMapId, SecondMapId, PathPickKind::OpenFile, "Background map for "},
        {BrowseThirdMapId, ThirdMapId, PathPickKind::OpenFile, "Background map for "},
        {BrowseDataDirectoryId, DataDirectoryId, PathPickKind::Folder, "Data file directory"},
    };
    const auto button =
        std::find_if(std::begin(Buttons), std::end(Buttons),
                     [buttonId](const BrowseButton& b) { return b.buttonId == buttonId; });
    if (button == std::end(Buttons)) {
        return;
    }
    PathPickRequest request{button->kind, button->title, window.GetItemText(button->fieldId), "",
                            ""};
    if (button->kind == PathPickKind::SaveFile) {
        request.filterName = "GIF animations";
        request.pattern = "*.gif";
    } else if (button->kind == PathPickKind::OpenFile) {
        // Named with its range button as it reads now: "Background map for 320 km".
        request.title += window.GetItemText(FirstRangeId + (button->fieldId - FirstMapId));
        const std::string pictures = MapPicturePatterns();
        request.filterName = pictures.empty() ? "Bitmaps" : "Maps and pictures";
        request.pattern = pictures.empty() ? "*.bmp" : "*.bmp;" + pictures;
    }
    std::optional<std::string> chosen = picker.PickPath(request);
    if (chosen && button->kind == PathPickKind::Folder) {
        chosen = DataFolderText(*chosen);
    } else if (chosen && button->kind == PathPickKind::OpenFile) {
        const int zoom = button->fieldId - FirstMapId;
        chosen =
            TakePickedMap(window, picker, *chosen, zoom, window.GetItemText(FirstRangeId + zoom));
    }
    if (chosen) {
        window.SetItemText(button->fieldId, *chosen);
    }
    window.FocusItem(button->fieldId);
}

void MainDialog::ShowHelp() {
    window.ShowMessageBox(MainDialogHelpText(), MessageIcon::Information, MessageButtons::Ok);
}

// One box for every warning; the warning about a map's colours is given once per map file.
// `withoutMap` tells whether the map of the range cannot be used.
bool MainDialog::ConfirmWarnings(bool& withoutMap) {
    std::string text;
    std::vector<std::string> maps;
    for (const ExportWarning& warning : CheckExportSettings(settings)) {
        withoutMap = withoutMap || warning.kind == ExportWarningKind::MapUnusable;
        if (warning.kind == ExportWarningKind::MapFixedColours) {
            const std::string& map = settings.mapFile[static_cast<size_t>(settings.zoom)];
            if (warnedMaps.contains(map)) {
                continue;
            }
            maps.push_back(map);
        }
        text += warning.text + "\n";
        // A picture in the field is a map the user has not made yet.
        if (warning.kind == ExportWarningKind::MapUnusable &&
            IsPictureFile(settings.mapFile[static_cast<size_t>(settings.zoom)])) {
            text += std::string(PictureInMapFieldHint) + "\n";
        }
        text += "\n";
    }
    if (text.empty()) {
        return true;
    }
    warnedMaps.insert(maps.begin(), maps.end());
    // No is the default: Enter must not start an export the user was just warned about.
    return window.ShowMessageBox(text + GoOnQuestion, MessageIcon::Exclamation,
                                 MessageButtons::YesNoDefaultNo) == MessageAnswer::Yes;
}

void MainDialog::MakeSiteMaps(SiteMapMaker& maker, bool previewShown) {
    // Say what to install before asking for the site.
    if (const Status found = FindMissingMapData(SiteMapRequest{}); !found.Ok()) {
        window.ShowMessageBox(found.Message(), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (!site) {
        site.emplace();
        LoadSiteSettings(*site, store);
    }
    std::vector<std::string> written;
    std::string note;
    const auto makeMaps = [&](const SiteSettings& typed, const SiteMapRequest& request,
                              const std::string& folder) {
        // Kept before the maps are drawn: a failure must not cost the user the coordinates.
        if (typed != *site) {
            site = typed;
            if (const Status saved = SaveSiteSettings(*site, store); !saved.Ok()) {
                WindowMessageSink(window).ShowMessage(saved.Message(), MessageKind::Warning);
            }
        }
        Expected<WrittenSiteMaps> maps = maker.WriteMaps(request, folder);
        if (!maps.Ok()) {
            return maps.Error();
        }
        written = std::move(maps->paths);
        note = std::move(maps->note);
        return Status();
    };
    if (!maker.AskSite(*site, makeMaps)) {
        return;
    }
    const int mapIds[RangeCount] = {FirstMapId, SecondMapId, ThirdMapId};
    for (size_t zoom = 0; zoom < written.size() && zoom < RangeCount; ++zoom) {
        window.SetItemText(mapIds[zoom], written[zoom]);
    }
    if (previewShown) {
        for (int id : RadioGroupIds(MainDialogTemplate(), FirstRangeId)) {
            window.SetChecked(id, id == FirstRangeId);
        }
    }
    // A resolution that is not installed was replaced by another: said once the maps are in.
    if (!note.empty()) {
        window.ShowMessageBox(note, MessageIcon::Information, MessageButtons::Ok);
    }
}

void MainDialog::FollowInPreview(PreviewTarget& preview) {
    ExportSettings shown = settings;
    DataExchange exchange(window, MainDialogTemplate(), locale, ExchangeDirection::FromControls);
    ExchangeMainDialog(exchange, shown);
    if (exchange.Failed()) {
        previewed.reset();
        const ExchangeFailure& failure = exchange.Failures().front();
        const std::string label = FieldLabel(failure.id);
        preview.ShowProblem(label.empty() ? failure.message : label + ' ' + failure.message);
        return;
    }
    if (shown != previewed) {
        preview.ShowSettings(shown);
        previewed = shown;
    }
}

// The label of a control for a message ("Persistence:"); a field of each range is named with
// its range button as it reads now ("Rings (0=none), 320 km:").
std::string MainDialog::FieldLabel(int id) const {
    const DialogTemplate& dialog = MainDialogTemplate();
    std::string label = ControlLabel(dialog, id);
    const auto control = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                      [id](const ControlTemplate& c) { return c.id == id; });
    if (control == dialog.controls.end()) {
        return label;
    }
    const auto rangeButton = std::find_if(
        dialog.controls.begin(), dialog.controls.end(), [&control](const ControlTemplate& c) {
            return c.kind == ControlKind::RadioButton && c.y == control->y && c.x < control->x;
        });
    const auto sameLabel = std::count_if(
        dialog.controls.begin(), dialog.controls.end(), [&label](const ControlTemplate& c) {
            return c.kind == ControlKind::StaticText && c.text == label;
        });
    if (rangeButton == dialog.controls.end() || (!label.empty() && sameLabel < 2)) {
        return label;
    }
    if (!label.empty() && label.back() == ':') {
        label.pop_back();
    }
    const std::string range = window.GetItemText(rangeButton->id);
    return (label.empty() ? range : label + ", " + range) + ':';
}

}  // namespace glint
