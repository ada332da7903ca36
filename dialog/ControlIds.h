// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace glint {

// The product's control ids, by dialog template (102, 129, 100: see DialogTemplate::id). The
// windows and the tests reach the controls through them.

// Controls of the main dialog, template 102.
enum MainDialogId : int {
    CreateGifId = 1,
    ExitId = 2,
    ExportFileId = 1000,
    StartTimeId = 1001,
    EndTimeId = 1002,
    FirstRangeId = 1003,
    SecondRangeId = 1004,
    ThirdRangeId = 1005,
    FirstMapId = 1006,
    SecondMapId = 1007,
    ThirdMapId = 1008,
    PersistenceId = 1009,
    RateId = 1010,
    FrameDelayId = 1011,
    IterationsId = 1012,
    DataDirectoryId = 1013,
    LastFrameDelayId = 1014,
    CommentId = 1015,
    FirstRingsId = 1016,
    SecondRingsId = 1017,
    ThirdRingsId = 1018,
    LabelRingsId = 1019,
    CrosshairsId = 1020,
    MilesId = 1021,
    KilometersId = 1022,
    SmallFileId = 1023,
    PreviewId = 1030,
    // The "..." buttons beside the path fields, which open the platform's file and folder
    // pickers.
    BrowseExportFileId = 1031,
    BrowseFirstMapId = 1032,
    BrowseSecondMapId = 1033,
    BrowseThirdMapId = 1034,
    BrowseDataDirectoryId = 1035,
    ExtrasId = 1036,  // opens the extras window
};

// Controls of the extras window, template 131.
enum ExtrasDialogId : int {
    ExtrasOkId = 1,
    ExtrasCancelId = 2,  // also Escape and the close box
    AgeColoursId = 1040,
    AgeClassesId = 1041,
    StatisticsId = 1042,
    ActivityGraphId = 1043,
};

// Controls of the progress window, template 129.
enum ProgressDialogId : int {
    ProgressBarId = 1004,
    FrameCountId = 1005,
    ProgressLineId = 1006,
    LengthId = 1007,
    PhaseId = 1009,
    CancelExportId = 2,  // stops the export; also Escape and the close box
};

// The about box, template 100.
inline constexpr int AboutOkId = 1;

}  // namespace glint
