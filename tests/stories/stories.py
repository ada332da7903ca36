#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""User stories: each starts the real program on an X display, acts through real X input as a
user would, and checks the files, the settings and the windows. One table drives every view
(views.py); run-stories starts the displays and calls this.

    stories.py --view qt --build build/default --display :1 --scale2-display :2 [--only NAME]
"""

import argparse
import filecmp
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import traceback
from dataclasses import dataclass, field

import dialoglayout as layout
from views import Views
from xdisplay import Rect, StoryFailure, XDisplay

MainTitle = r"^Glintreel"
ProgressTitle = r"^Creating GIF animation"
EarlierBytes = b"GIF89a an earlier animation the user wants to keep\n"
# Quiet moments that tell that no window is coming any more, in seconds.
SettleSeconds = 1.0
# A window that may come late on a loaded machine: the first export of a session under Wine.
FirstWindowTimeout = 60.0
ExitTimeout = 10.0


@dataclass
class Session:
    """One story's world: its own home and settings folder, the shared sample, a display."""
    view: object
    build: str
    sample: str
    x: XDisplay | None
    scale: int = 1
    dir: str = ""
    shots: str = ""

    def __post_init__(self):
        self.dir = tempfile.mkdtemp(prefix="story-")
        self.home = os.path.join(self.dir, "home")
        self.config = os.path.join(self.home, ".config")
        self.out = os.path.join(self.dir, "out")
        os.makedirs(self.config)
        os.makedirs(self.out)

    def Path(self, *parts: str) -> str:
        return os.path.join(self.dir, *parts)

    def Archive(self) -> str:
        return self.view.TypedPath(os.path.join(self.sample, "archive")) + self.view.YearMarker

    def Map(self, miles: int = 100) -> str:
        return self.view.TypedPath(os.path.join(self.sample, "maps", f"map-{miles}mi.bmp"))

    def Screenshot(self, name: str) -> None:
        if self.shots and self.x:
            os.makedirs(self.shots, exist_ok=True)
            self.x.Screenshot(os.path.join(self.shots, name + ".png"))

    def Cleanup(self) -> None:
        shutil.rmtree(self.dir, ignore_errors=True)


def StoredSettings(session: Session, **values) -> dict:
    """Settings as an earlier session left them: a two-hour evening of the sample, full-size
    frames of the 100 mi map."""
    stored = {
        "XN": session.view.TypedPath(os.path.join(session.out, "storm.gif")),
        "DD": session.Archive(), "M1": session.Map(), "M2": "", "M3": "", "CM": "",
        "SD": 14, "SM": 7, "SY": 2024, "SH": 18, "SN": 0, "SS": 0,
        "ED": 14, "EM": 7, "EY": 2024, "EH": 20, "EN": 0, "ES": 0,
        "ZM": 0, "UN": 0, "PS": 60, "RT": 60, "PB": 100, "PL": 150, "IT": 0,
        "R1": 2, "R2": 2, "R3": 2, "CH": "FALSE", "LR": "FALSE", "SF": "FALSE",
    }
    stored.update(values)
    return stored


# Fast clicks out of the completion list, each followed by typing.
Attempts = 12

# An export that takes a while: a frame for every 0.6 s of two days, so that Cancel has time.
LongExport = dict(ED=15, EH=23, EN=59, RT=1, PB=2, PL=2, PS=10)


class RunningDialog:
    """The dialog program as the user sees it on the screen."""

    def __init__(self, session: Session, extraEnv: dict | None = None):
        self.session = session
        self.x = session.x
        self.before = set(self.x.VisibleWindows())
        self.process = session.view.StartDialog(session, extraEnv)
        self.window = 0

    def WaitForDialog(self) -> int:
        self.window = self.x.WaitForNewWindow(self.before, "the main dialog", MainTitle)
        self.x.WaitFor("the main dialog to be viewable", lambda: self.x.IsViewable(self.window))
        return self.window

    def Known(self) -> set[int]:
        return self.before | {self.window}

    def ControlRect(self, name: str) -> Rect:
        return layout.ControlRect(self.x.ClientRect(self.window), layout.MainDialogSize,
                                  layout.MainControls[name])

    def Click(self, name: str) -> None:
        self.x.Click(*self.ControlRect(name).Centre())

    def OpenByClick(self, name: str, what: str) -> int:
        """Clicks the button `name` and returns the window it opens. Clicked again when none
        has come in 10 s: once in a CI run (tests three at a time) a click sent the moment a
        picker had closed opened nothing; the dialog answered the next one."""
        for attempt in range(3):
            self.Click(name)
            try:
                return self.x.WaitForNewWindow(self.Known(), what, timeout=10.0)
            except StoryFailure:
                if attempt == 2:
                    raise
        return 0

    def SetField(self, name: str, text: str) -> None:
        """Clicks into an edit, selects what it holds and types `text` over it."""
        self.Click(name)
        self.x.Key("End", "shift+Home", "Delete")
        if text:
            self.x.Type(text)

    def Title(self) -> str:
        return self.x.Title(self.window)

    def NewWindows(self) -> list[int]:
        return [w for w in self.x.VisibleWindows() if w not in self.Known()]

    def AnswerEveryBoxWithEnter(self, limit: int = 6) -> int:
        """Presses Enter on each window that comes up over the dialog, until none has come for
        a moment; returns how many were answered."""
        answered = 0
        progress = set()  # a progress window is waited for, not answered
        while answered < limit:
            try:
                box = self.x.WaitForNewWindow(self.Known() | progress, "a question",
                                              timeout=SettleSeconds)
            except StoryFailure:
                if any(w in self.x.VisibleWindows() for w in progress):
                    continue
                return answered
            if re.search(ProgressTitle, self.x.Title(box)):
                progress.add(box)
                continue
            self.x.WaitFor("the question to take the keys", lambda: self.x.ActiveWindow() == box)
            self.x.Key("Return")
            self.x.WaitUntilGone(box, "the question to close")
            answered += 1
        raise StoryFailure(f"more than {limit} questions")

    def ExitByButton(self) -> int:
        self.Click("Exit")
        return self.WaitForEnd()

    def WaitForEnd(self) -> int:
        try:
            return self.process.wait(timeout=ExitTimeout)
        except subprocess.TimeoutExpired:
            raise StoryFailure("the program did not end") from None

    def Stop(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def ExpectEqual(what: str, seen, expected) -> None:
    if seen != expected:
        raise StoryFailure(f"{what}: expected {expected!r}, found {seen!r}")


def ExpectEarlierFileKept(session: Session, path: str) -> None:
    with open(path, "rb") as file:
        ExpectEqual("the earlier file", file.read(), EarlierBytes)
    ExpectEqual("files in the export folder", sorted(os.listdir(session.out)),
                [os.path.basename(path)])


def WriteEarlierFile(path: str) -> None:
    with open(path, "wb") as file:
        file.write(EarlierBytes)


def RunTool(session: Session, program: str, *options: str) -> None:
    """A command-line program of the build under test, as its view starts one."""
    env = dict(os.environ, HOME=session.home, XDG_CONFIG_HOME=session.Path("cli-config"))
    if session.view.name == "wine":
        env = session.view.Session(session)
    result = subprocess.run([*session.view.ToolCommand(session.build, program), *options],
                            env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise StoryFailure(f"{os.path.basename(program)} failed: {result.stderr.strip()}")


def RunCli(session: Session, *options: str) -> None:
    RunTool(session, "cli/glintreel-cli", "--defaults", *options)


# --- The stories ------------------------------------------------------------------------------

def TypeSettingsAndCreateGif(session: Session) -> None:
    gif = os.path.join(session.out, "evening.gif")
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.SetField("export file", session.view.TypedPath(gif))
        dialog.SetField("from", "2024-07-14 18:00:00")
        dialog.SetField("to", "2024-07-14 20:00:00")
        dialog.SetField("first map", session.Map())
        dialog.SetField("data folder", session.Archive())
        dialog.Click("Create GIF")
        session.x.WaitForTitle(dialog.window, r"written", timeout=30)
        ExpectEqual("questions before the export", dialog.AnswerEveryBoxWithEnter(), 0)
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    cliGif = session.Path("cli.gif")
    RunCli(session, "--from", "2024-07-14 18:00", "--to", "2024-07-14 20:00", "--data-dir",
           os.path.join(session.sample, "archive") + "//year", "--range", "100", "--map",
           os.path.join(session.sample, "maps", "map-100mi.bmp"), "-o", cliGif)
    if not filecmp.cmp(gif, cliGif, shallow=False):
        raise StoryFailure("the dialog's GIF differs from glintreel-cli's")
    ExpectEqual("stored export file", session.view.ReadSettings(session).get("XN"),
                session.view.TypedPath(gif))


def CancelExport(how: str):
    def Story(session: Session) -> None:
        stored = StoredSettings(session, **LongExport)
        session.view.WriteSettings(session, stored)
        gif = os.path.join(session.out, "storm.gif")
        WriteEarlierFile(gif)
        dialog = RunningDialog(session)
        try:
            dialog.WaitForDialog()
            dialog.Click("Create GIF")
            question = session.x.WaitForNewWindow(dialog.Known(), "the overwrite question")
            session.x.Key("Return")  # Yes
            session.x.WaitUntilGone(question, "the overwrite question to close")
            # The first export of a fresh Wine prefix once took more than 15 s to show it.
            progress = session.x.WaitForNewWindow(dialog.Known(), "the progress window",
                                                  ProgressTitle, timeout=FirstWindowTimeout)
            session.x.WaitFor("the progress window to be viewable",
                              lambda: session.x.IsViewable(progress))
            client = session.x.ClientRect(progress)
            shot = f"{how.replace(' ', '-')}-{session.x.ScreenSize()[0]}"
            session.Screenshot(f"progress-before-cancel-by-{shot}")
            if how == "button":
                session.x.Click(*layout.ControlRect(client, layout.ProgressSize,
                                                    layout.ProgressControls["Cancel"]).Centre())
            elif how == "Escape":
                # A user clicks on the window first when the keys might go elsewhere.
                session.x.Click(*layout.ControlRect(
                    client, layout.ProgressSize, layout.ProgressControls["empty corner"]).Centre())
                session.x.Key("Escape")
            else:
                frame = session.x.FrameRect(progress)
                top = client.y - frame.y
                # The close box is the title bar's rightmost button.
                session.x.Click(frame.x + frame.width - top // 2 - 2, frame.y + top // 2)
            title = session.x.WaitForTitle(dialog.window, r"cancelled|written|not written",
                                           timeout=20)
            session.x.WaitFor("the dialog to come back", lambda: session.x.IsViewable(
                dialog.window) and not session.x.IsMinimised(dialog.window))
            time.sleep(0.2)  # a user's eyes find the button again
            session.Screenshot(f"dialog-after-cancel-by-{shot}")
            if "cancelled" not in title:
                raise StoryFailure(f"Cancel by {how} did not stop the export: title {title!r}")
            ExpectEarlierFileKept(session, gif)
            ExpectEqual("exit status", dialog.ExitByButton(), 0)
        finally:
            dialog.Stop()
    return Story


def UnusableMapKeepsEarlierFile(session: Session) -> None:
    notAMap = session.Path("not-a-map.bmp")
    with open(notAMap, "w") as file:
        file.write("a text file with a map's name\n")
    session.view.WriteSettings(session, StoredSettings(session, M1=session.view.TypedPath(notAMap)))
    gif = os.path.join(session.out, "storm.gif")
    WriteEarlierFile(gif)
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.Click("Create GIF")
        session.x.WaitForNewWindow(dialog.Known(), "the question about the map")
        time.sleep(0.3)  # drawn
        session.Screenshot("map-warning")
        if dialog.AnswerEveryBoxWithEnter() == 0:
            raise StoryFailure("nothing said that the map cannot be used")
        title = dialog.Title()
        if "written" in title and "not written" not in title:
            raise StoryFailure(f"the dialog wrote the file: {title!r}")
        ExpectEarlierFileKept(session, gif)
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()


def FastClickLeavesCompletionList(session: Session) -> None:
    for name in ("older.gif", "other.gif", "outline.gif"):
        WriteEarlierFile(os.path.join(session.out, name))
    folder = session.view.TypedPath(session.out) + os.sep
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        # A lost click shows one time in a few: a user does this again and again.
        for attempt in range(1, Attempts + 1):
            before = set(session.x.VisiblePopups())
            dialog.SetField("export file", folder)
            time.sleep(0.5)  # the folder is listed while the user looks for the name
            session.x.Type("o")
            session.x.WaitFor("the completion list", lambda: set(
                session.x.VisiblePopups()) - before)
            if attempt == 1:
                session.Screenshot("completion-list-open")
            dialog.Click("persistence")
            session.x.Key("End", "shift+Home", "Delete")
            session.x.Type(str(40 + attempt))
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored persistence", stored.get("PS"), 40 + Attempts)
    ExpectEqual("stored export file", stored.get("XN"), folder + "o")


def PreviewBesideDialog(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.Click("Preview")
        preview = session.x.WaitForNewWindow(dialog.Known(), "the preview window")
        session.x.WaitFor("the preview to be viewable", lambda: session.x.IsViewable(preview))
        time.sleep(0.5)  # the window manager places it, the picture is drawn
        main = session.x.FrameRect(dialog.window)
        shown = session.x.FrameRect(preview)
        session.Screenshot(f"dialog-and-preview-{session.x.ScreenSize()[0]}")
        if main.Overlaps(shown):
            raise StoryFailure(f"the preview {shown} covers the dialog {main}")
        width, height = session.x.ScreenSize()
        screen = Rect(0, 0, width, height)
        for name, rect in (("dialog", main), ("preview", shown)):
            if not (rect.x >= 0 and rect.y >= 0 and rect.x + rect.width <= screen.width and
                    rect.y + rect.height <= screen.height):
                raise StoryFailure(f"the {name} {rect} leaves the screen {width} x {height}")
        # Room for the picture at 1:1 (at scale 2, 640 x 480 of the toolkit's pixels): a preview
        # once shrank it to about 0.66.
        scale = session.scale if session.view.scales else 1
        if shown.width < 640 * scale or shown.height < 480 * scale:
            raise StoryFailure(f"the preview {shown} has no room for the picture at 1:1")
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()


def ExtrasWindowStoresTheExtras(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.Click("Extras")
        extras = session.x.WaitForNewWindow(dialog.Known(), "the extras window", "^Extras$")
        session.x.WaitFor("the extras window to be viewable", lambda: session.x.IsViewable(extras))
        dialog.before.add(extras)  # not a question to answer
        time.sleep(0.5)
        client = session.x.ClientRect(extras)

        def ClickExtras(name: str) -> None:
            rect = layout.ControlRect(client, layout.ExtrasSize, layout.ExtrasControls[name])
            session.x.Click(*rect.Centre())

        ClickExtras("age colours")
        ClickExtras("classes")
        session.x.Key("End", "shift+Home", "Delete")
        session.x.Type("7")
        ClickExtras("statistics")
        session.Screenshot("extras-window")
        ClickExtras("OK")
        # Seven classes are refused: one message, the window stays; then five are taken.
        ExpectEqual("messages on OK", dialog.AnswerEveryBoxWithEnter(), 1)
        ExpectEqual("extras window still open", extras in session.x.VisibleWindows(), True)
        ClickExtras("classes")
        session.x.Key("End", "shift+Home", "Delete")
        session.x.Type("5")
        ClickExtras("OK")
        session.x.WaitUntilGone(extras, "the extras window to close")
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored age classes", stored.get("AC"), 5)
    ExpectEqual("stored statistics", stored.get("ST"), "TRUE")
    ExpectEqual("stored activity graph", stored.get("AG"), "FALSE")


def ExitKeepsValidFields(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.SetField("rate", "30")
        dialog.SetField("comment", "kept with the rate")
        dialog.SetField("persistence", "")
        dialog.Click("Exit")
        ExpectEqual("messages on Exit", dialog.AnswerEveryBoxWithEnter(), 1)
        ExpectEqual("exit status", dialog.WaitForEnd(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored rate", stored.get("RT"), 30)
    ExpectEqual("stored comment", stored.get("CM"), "kept with the rate")
    ExpectEqual("stored persistence", stored.get("PS"), 60)


def DamagedSettingsReportedFirst(session: Session) -> None:
    session.view.DamageSettings(session)
    dialog = RunningDialog(session)
    try:
        box = session.x.WaitForNewWindow(dialog.before, "the message on the damaged settings")
        time.sleep(SettleSeconds)
        others = [w for w in session.x.VisibleWindows() if w not in dialog.before | {box}]
        if others:
            raise StoryFailure("the dialog showed before the message on the damaged settings")
        session.x.Key("Return")
        session.x.WaitUntilGone(box, "the message to close")
        dialog.before.add(box)
        dialog.WaitForDialog()
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    if not session.view.DamageWasKept(session):
        raise StoryFailure("the damaged settings were not kept")


def BrowseButtonsFillTheFields(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session, M1="", DD=""))
    picked = session.view.TypedPath(os.path.join(session.out, "picked.gif"))
    archive = os.path.join(session.sample, "archive")
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        # The picker opens with the name field taking the keys, in every view: the user types
        # a whole path there and presses Enter.
        session.Screenshot("browse-buttons")
        for button, path, shot in (("browse export file", picked, "browse-export-file"),
                                   ("browse first map", session.Map(), "browse-map"),
                                   ("browse data folder", session.view.TypedPath(archive),
                                    "browse-data-folder")):
            picker = dialog.OpenByClick(button, f"the picker of {button}")
            session.x.WaitFor("the picker to take the keys",
                              lambda: session.x.ActiveWindow() == picker)
            time.sleep(0.3)  # the folder is listed
            session.Screenshot(shot)
            # Over the name the picker offers (Windows selects it, Wine does not).
            session.x.Key("End", "shift+Home")
            session.x.Type(path)
            session.x.Key("Return")
            session.x.WaitUntilGone(picker, "the picker to close")
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored export file", stored.get("XN"), picked)
    ExpectEqual("stored map", stored.get("M1"), session.Map())
    # A folder of year folders is offered in its year form.
    ExpectEqual("stored data folder", stored.get("DD"), session.Archive())


def WritePaintBitmap(path: str) -> None:
    """A 320 x 240 picture saved as Paint saves by default: a 24-bit bitmap, bottom row first,
    rows padded to four bytes. Sky, sea and a coast of two greens, so that a map has colours to
    choose."""
    width, height = 320, 240
    row = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for x in range(width):
            coast = 120 + 40 * ((x // 40) % 2) + x // 8
            if y < 60:
                red, green, blue = 150 + y, 190 + y // 2, 240
            elif y > coast:
                red, green, blue = 20, 60 + x // 4, 140 + y // 4
            else:
                red, green, blue = 60 + x // 5, 150 - y // 4, 50
            line += bytes([blue, green, red])
        pixels += line + bytes(row - len(line))
    offset = 14 + 40
    with open(path, "wb") as bitmap:
        bitmap.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        bitmap.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835,
                                 2835, 0, 0))
        bitmap.write(pixels)


def PickedPictureBecomesMap(session: Session) -> None:
    """The first map's "..." button, a picture picked: Enter takes the offer to make a map of
    it, the map is saved where the user typed, its bytes are what glintreel-mapgen --from-image
    of the same build writes, and it reaches the field and the stored settings."""
    session.view.WriteSettings(session, StoredSettings(session, M1=""))
    picture = session.Path("coast.bmp")
    WritePaintBitmap(picture)
    map = os.path.join(session.out, "coast map.bmp")
    reference = session.Path("reference.bmp")
    RunTool(session, "tools/mapgen/glintreel-mapgen", "--from-image",
            session.view.TypedPath(picture), "--out", session.view.TypedPath(reference))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        picker = dialog.OpenByClick("browse first map", "the map's picker")
        session.x.WaitFor("the picker to take the keys",
                          lambda: session.x.ActiveWindow() == picker)
        time.sleep(0.3)  # the folder is listed
        session.x.Key("End", "shift+Home")
        session.x.Type(session.view.TypedPath(picture))
        session.x.Key("Return")
        session.x.WaitUntilGone(picker, "the picker to close")
        offer = session.x.WaitForNewWindow(dialog.Known(), "the offer to make a map")
        session.x.WaitFor("the offer to take the keys", lambda: session.x.ActiveWindow() == offer)
        time.sleep(0.3)  # drawn
        session.Screenshot("picture-map-offer")
        text = session.view.LastMessageText(session)
        if text is not None and "is a picture, not a map" not in text:
            raise StoryFailure(f"the picture was met with: {text!r}")
        session.x.Key("Return")  # Yes
        session.x.WaitUntilGone(offer, "the offer to close")
        saver = session.x.WaitForNewWindow(dialog.Known(), "the picker of the map's name")
        session.x.WaitFor("the picker to take the keys", lambda: session.x.ActiveWindow() == saver)
        time.sleep(0.3)
        session.Screenshot("picture-map-save")
        session.x.Key("End", "shift+Home")
        session.x.Type(session.view.TypedPath(map))
        session.x.Key("Return")
        session.x.WaitUntilGone(saver, "the picker to close")
        session.x.WaitFor("the map to be written", lambda: os.path.exists(map), timeout=30)
        dialog.Click("Exit")
        ExpectEqual("messages on Exit", dialog.AnswerEveryBoxWithEnter(), 0)
        ExpectEqual("exit status", dialog.WaitForEnd(), 0)
    finally:
        dialog.Stop()
    if not filecmp.cmp(map, reference, shallow=False):
        raise StoryFailure("the map differs from glintreel-mapgen --from-image's")
    ExpectEqual("stored map", session.view.ReadSettings(session).get("M1"),
                session.view.TypedPath(map))


def RefusedNameKeepsTypingInTheName(session: Session) -> None:
    """After "No export file name entered." and the refusal of a name ending in a separator,
    typing goes into the export file: with the focus left on a button, "x" would run Exit (its
    mnemonic) and "c" Create GIF."""
    for name in ("", session.view.TypedPath(session.out) + os.sep):
        session.view.WriteSettings(session, StoredSettings(session))
        dialog = RunningDialog(session)
        try:
            dialog.WaitForDialog()
            dialog.SetField("export file", name)
            dialog.Click("Create GIF")  # by the mouse: the button takes the focus
            ExpectEqual(f"messages for the name {name!r}", dialog.AnswerEveryBoxWithEnter(), 1)
            session.x.Type("x")
            time.sleep(SettleSeconds)
            if dialog.process.poll() is not None:
                raise StoryFailure(f"typing x after the refusal of {name!r} ended the program")
            ExpectEqual("exit status", dialog.ExitByButton(), 0)
        finally:
            dialog.Stop()
        # Typed into the name, over it where the focus selected it.
        stored = session.view.ReadSettings(session).get("XN", "")
        if stored not in (name + "x", "x"):
            raise StoryFailure(f"the x typed after the refusal of {name!r}: the name is {stored!r}")


def TimeTypedAloneKeepsTheDay(session: Session) -> None:
    """A time typed alone in "to" once meant that time on 30 December 1899."""
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.SetField("to", "21:00:00")
        dialog.Click("Exit")
        ExpectEqual("messages on Exit", dialog.AnswerEveryBoxWithEnter(), 0)
        ExpectEqual("exit status", dialog.WaitForEnd(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored end (year, month, day, hour, minute)",
                [stored.get(name) for name in ("EY", "EM", "ED", "EH", "EN")],
                [2024, 7, 14, 21, 0])


def DeclinedExportLeavesNoWrittenTitle(session: Session) -> None:
    """After an export, Create GIF again and No to the overwrite question: the title once went
    on saying that the file was written."""
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.Click("Create GIF")
        session.x.WaitForTitle(dialog.window, r"written, ", timeout=30)
        ExpectEqual("questions before the first export", dialog.AnswerEveryBoxWithEnter(), 0)
        dialog.Click("Create GIF")
        box = session.x.WaitForNewWindow(dialog.Known(), "the overwrite question")
        time.sleep(SettleSeconds)
        session.x.Key("Tab")  # from Yes, the default, to No
        session.x.Key("Return")
        session.x.WaitUntilGone(box, "the overwrite question to close")
        session.x.WaitForTitle(dialog.window, r"not written$", timeout=10)
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()


def MissingExportFolderIsNamed(session: Session) -> None:
    """The refusal of an export file in a folder that does not exist once named no folder."""
    missing = session.view.TypedPath(os.path.join(session.out, "no such folder", "storm.gif"))
    text = MessageOnCreateGif(session, "missing-export-folder", XN=missing)
    if "no such folder" not in text or "does not exist" not in text:
        raise StoryFailure(f"the refusal does not name the missing folder: {text!r}")
    ExpectEqual("files in the export folder", os.listdir(session.out), [])


def MessageOnCreateGif(session: Session, shot: str, **settings) -> str:
    """Creates the GIF from `settings` and returns the text of the message that comes; it is
    answered with Enter (No to a question) and the dialog left by Exit."""
    session.view.WriteSettings(session, StoredSettings(session, **settings))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        dialog.Click("Create GIF")
        box = session.x.WaitForNewWindow(dialog.Known(), "the question")
        time.sleep(0.3)  # drawn
        session.Screenshot(shot)
        text = session.view.LastMessageText(session)
        session.x.Key("Return")
        session.x.WaitUntilGone(box, "the question to close")
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    return text


def NoDataWarningKeepsTheFoldersSpelling(session: Session) -> None:
    typed = session.view.TypedPath(session.Path("Storm Data", "Archive"))
    text = MessageOnCreateGif(session, "no-data-warning", DD=typed)
    expected = typed + ("\\" if "\\" in typed else "/") + "071424.dat"
    if expected not in text:
        raise StoryFailure(f"the warning does not name {expected!r}: {text!r}")


def MapColourWarningInWords(session: Session) -> None:
    light = session.Path("light.bmp")
    WriteSixteenColourMap(light, 15)
    text = MessageOnCreateGif(session, "map-colours-warning", M1=session.view.TypedPath(light))
    if "last three colours" not in text or "colours 13" in text:
        raise StoryFailure(f"the map warning does not say which colours in words: {text!r}")


def PressForNewWindow(session: Session, key: str, known: set[int], what: str) -> int:
    """Presses `key` until a new window answers, at most three times: under Wine in the full
    Windows test run a first F1 was once lost while the dialog already had the focus."""
    for attempt in range(3):
        session.x.Key(key)
        try:
            return session.x.WaitForNewWindow(known, what, timeout=10.0)
        except StoryFailure:
            if attempt == 2:
                raise
    return 0


def HelpSpeaksOfThisPlatform(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session))
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        session.x.WaitFor("the dialog to take the keys",
                          lambda: session.x.ActiveWindow() == dialog.window)
        box = PressForNewWindow(session, "F1", dialog.Known(), "the help")
        time.sleep(0.3)
        session.Screenshot("help")
        text = session.view.LastMessageText(session)
        session.x.Key("Return")
        session.x.WaitUntilGone(box, "the help to close")
        ExpectEqual("exit status", dialog.ExitByButton(), 0)
    finally:
        dialog.Stop()
    windows = session.view.TypedPath("/").startswith("Z:")
    if not text.startswith("Export file:"):
        raise StoryFailure(f"no help in the box: {text!r}")
    if windows and ("C:\\" not in text or "/" in text.replace("1/100", "")):
        raise StoryFailure(f"the help on Windows does not speak of Windows paths: {text!r}")


SiteTitle = r"^Make maps for my site"
Site = ("46.2", "6.15")
SiteMaps = ("map-100mi.bmp", "map-200mi.bmp", "map-300mi.bmp")
# Drawing the three maps of the default detail under Wine, on a loaded machine.
SiteMapsTimeout = 180.0


def LinuxTool(session: Session, program: str) -> str:
    """A Linux program of the build beside this one (build/default beside build/windows), or
    of $GLINT_LINUX_BUILD: the maps' truth."""
    linux = os.environ.get("GLINT_LINUX_BUILD",
                           os.path.join(os.path.dirname(session.build), "default"))
    path = os.path.join(linux, program)
    if not os.access(path, os.X_OK):
        raise StoryFailure(f"the Linux build has no {program}: build it, or set GLINT_LINUX_BUILD")
    return path


def OpenSiteWindow(session: Session, dialog) -> int:
    """The system menu, its last item. Alt+Space is the window manager's own menu: with Shift
    the program still reads an Alt+Space, as Windows gives it. Tried three times: under Wine in
    the full Windows run a first key press was once lost while the dialog had the focus; a menu
    left open by a lost Return is closed first."""
    for attempt in range(3):
        time.sleep(SettleSeconds)
        session.x.Key("shift+alt+space")
        time.sleep(SettleSeconds)
        session.x.Key("Up", "Return")
        try:
            return session.x.WaitForNewWindow(dialog.Known(), "the site window", SiteTitle,
                                              timeout=10.0)
        except StoryFailure:
            if attempt == 2:
                raise
            if any(window not in dialog.Known() for window in session.x.VisibleWindows()):
                session.x.Key("Escape")
    return 0


def SiteMapsMatchLinux(session: Session) -> None:
    """"Make maps for my site..." from the system menu: a latitude out of range is refused in
    words and typed over; the maps of the site are the bytes glintreel-mapgen --site writes on
    Linux, they reach the map fields, and the site is stored."""
    quiet = dict(check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL)
    linuxMaps = session.Path("linux-maps")
    subprocess.run([LinuxTool(session, "tools/mapgen/glintreel-mapgen"), "--site",
                    ",".join(Site), "--out", linuxMaps], **quiet)
    session.view.InstallShorelineData(session, LinuxTool(session,
                                                          "tools/gshhgpack/glintreel-gshhg-pack"))
    session.view.WriteSettings(session, StoredSettings(session))
    folder = os.path.join(session.out, "site maps")
    dialog = RunningDialog(session)
    try:
        dialog.WaitForDialog()
        session.x.WaitFor("the dialog to take the keys",
                          lambda: session.x.ActiveWindow() == dialog.window)
        ask = OpenSiteWindow(session, dialog)
        session.x.WaitFor("the site window to take the keys",
                          lambda: session.x.ActiveWindow() == ask)
        session.x.Type("91")
        session.x.Key("Tab")
        session.x.Type(Site[1])
        session.x.Key("Tab", "End", "shift+Home", "Delete")
        session.x.Type(session.view.TypedPath(folder))
        session.x.Key("Return")
        box = session.x.WaitForNewWindow(dialog.Known() | {ask}, "the refusal of latitude 91")
        text = session.view.LastMessageText(session)
        if "latitude" not in text or "-90 to 90" not in text:
            raise StoryFailure(f"latitude 91 was refused with: {text!r}")
        session.x.Key("Return")
        session.x.WaitUntilGone(box, "the refusal to close")
        # The refused latitude is selected: typing replaces it.
        session.x.Type(Site[0])
        time.sleep(0.3)
        session.Screenshot("site-maps")
        session.x.Key("Return")
        session.x.WaitUntilGone(ask, "the maps to be made", timeout=SiteMapsTimeout)
        for name in SiteMaps:
            made = os.path.join(folder, name)
            if not os.path.exists(made):
                raise StoryFailure(f"the site window wrote no {name}")
            if not filecmp.cmp(made, os.path.join(linuxMaps, name), shallow=False):
                raise StoryFailure(f"{name} differs from the map glintreel-mapgen --site "
                                   "writes on Linux")
        dialog.Click("Exit")
        ExpectEqual("messages on Exit", dialog.AnswerEveryBoxWithEnter(), 0)
        ExpectEqual("exit status", dialog.WaitForEnd(), 0)
    finally:
        dialog.Stop()
    stored = session.view.ReadSettings(session)
    ExpectEqual("stored site", (stored.get("LA"), stored.get("LO"), stored.get("MD")),
                (Site[0], Site[1], session.view.TypedPath(folder)))
    ExpectEqual("stored maps", [stored.get(key) for key in ("M1", "M2", "M3")],
                [session.view.TypedPath(os.path.join(folder, name)) for name in SiteMaps])


def WriteSixteenColourMap(path: str, index: int) -> None:
    """A 640 x 480 bitmap of 4 bits per pixel, every pixel in palette entry `index`, with
    Paint's 16-colour palette."""
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    width, height = 640, 480
    pixels = bytes([index << 4 | index]) * (width // 2 * height)
    offset = 14 + 40 + 16 * 4
    with open(path, "wb") as bitmap:
        # BITMAPFILEHEADER, BITMAPINFOHEADER, the colour table (blue, green, red, 0), pixels.
        bitmap.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        bitmap.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835,
                                 2835, 16, 0))
        for red, green, blue in palette:
            bitmap.write(bytes([blue, green, red, 0]))
        bitmap.write(pixels)

def PurgekeyWindowRemovesTheSettings(session: Session) -> None:
    session.view.WriteSettings(session, StoredSettings(session))
    before = set(session.x.VisibleWindows())
    process = session.view.StartPurgekey(session)
    try:
        question = session.x.WaitForNewWindow(before, "the question")
        session.x.WaitFor("the question to take the keys",
                          lambda: session.x.ActiveWindow() == question)
        session.x.Key("Return")  # Yes is the default
        session.x.WaitUntilGone(question, "the question to close")
        told = session.x.WaitForNewWindow(before | {question}, "the outcome")
        session.x.WaitFor("the outcome to take the keys",
                          lambda: session.x.ActiveWindow() == told)
        session.x.Key("Return")
        ExpectEqual("exit status", process.wait(timeout=ExitTimeout), 0)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    ExpectEqual("settings left", session.view.ReadSettings(session), {})


def WithoutDisplay(program: str):
    def Story(session: Session) -> None:
        env = dict(os.environ, HOME=session.home, XDG_CONFIG_HOME=session.config)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        result = subprocess.run([os.path.join(session.build, program)], env=env,
                                stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=30)
        ExpectEqual("exit status", result.returncode, 1)
        lines = result.stderr.strip().splitlines()
        if len(lines) != 1 or "display" not in lines[0]:
            raise StoryFailure(f"expected one line naming the display, got {result.stderr!r}")
    return Story


PurgeQuestionText = ("This program will remove the settings file created and used by Glintreel "
                     "for Tempestra data:\n{path}\nDo you wish to continue?")


def PurgekeyAsksOnTerminal(answer: str, removed: bool):
    def Story(session: Session) -> None:
        settings = os.path.join(session.config, "Glintreel_tpdata.json")
        session.view.WriteSettings(session, StoredSettings(session))
        env = dict(os.environ, HOME=session.home, XDG_CONFIG_HOME=session.config)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        pid, terminal = pty.fork()
        if pid == 0:
            os.execve(os.path.join(session.build, "purgekey", "glintreel-purgekey"),
                      ["glintreel-purgekey"], env)
        shown = ReadTerminalUntil(terminal, "[y/N]")
        os.write(terminal, (answer + "\n").encode())
        shown += ReadTerminalUntil(terminal, None)
        _, status = os.waitpid(pid, 0)
        os.close(terminal)
        text = shown.replace("\r\n", "\n")
        question = PurgeQuestionText.format(path=settings)
        if question not in text:
            raise StoryFailure(f"the terminal did not ask the window's question: {text!r}")
        ExpectEqual("exit status", os.waitstatus_to_exitcode(status), 0)
        ExpectEqual("settings removed", not os.path.exists(settings), removed)
        if removed and "Entries removed successfully." not in text:
            raise StoryFailure(f"the removal was not reported: {text!r}")
    return Story


def ReadTerminalUntil(terminal: int, marker: str | None, timeout: float = 10.0) -> str:
    text = ""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.1)
        if not ready:
            continue
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            return text  # the program ended
        if not chunk:
            return text
        text += chunk.decode(errors="replace")
        if marker and marker in text:
            return text
    if marker:
        raise StoryFailure(f"the terminal never showed {marker!r}; it showed {text!r}")
    return text


@dataclass
class Story:
    name: str
    checks: str
    run: object
    display: str = "main"  # "main" 1280 x 1024, "scale2" 2520 x 1320 at twice the size, "none"
    skip: set = field(default_factory=set)  # views it does not apply to


# The table. A story that shows a fault of a view names it in `checks`.
Stories = [
    Story("create-gif", "type period, data folder, map and file; Create GIF; the file equals "
          "glintreel-cli's bytes and the settings are stored on Exit", TypeSettingsAndCreateGif),
    Story("cancel-button", "Cancel by the progress window's button: earlier file byte-identical, "
          "no partial file, title says cancelled, Exit answers", CancelExport("button")),
    Story("cancel-escape", "Cancel by Escape on the progress window (same checks)",
          CancelExport("Escape")),
    Story("cancel-close-box", "Cancel by the progress window's close box (same checks)",
          CancelExport("close box")),
    Story("cancel-button-scale2", "Cancel by the button at scale 2 on 2520 x 1320",
          CancelExport("button"), display="scale2"),
    Story("unusable-map", "a map path that cannot be used: Enter through every question keeps the "
          "earlier file", UnusableMapKeepsEarlierFile),
    Story("completion-fast-click", "completion list open, a fast click on another field and "
          "typing: the text lands in that field (twelve times)", FastClickLeavesCompletionList,
          # Wine's SHAutoComplete shows no list.
          skip={"wine"}),
    Story("preview-1280", "the preview at 1280 x 1024 covers no part of the dialog",
          PreviewBesideDialog),
    Story("preview-scale2", "the preview at scale 2 on 2520 x 1320 covers no part of the dialog",
          PreviewBesideDialog, display="scale2"),
    Story("browse-buttons", "the \"...\" buttons: a path typed into the picker of the export "
          "file, the first map and the data folder reaches the field (the folder in its year "
          "form) and is stored on Exit", BrowseButtonsFillTheFields),
    Story("picture-map", "a map's \"...\" button, Paint's 24-bit bitmap picked: Enter takes "
          "the offer, the map saved under the typed name is glintreel-mapgen --from-image's "
          "bytes, and it is stored on Exit", PickedPictureBecomesMap),
    Story("extras-window", "Extras...: age colours on with 7 classes is refused once, 5 are "
          "taken with the statistics, and Exit stores them", ExtrasWindowStoresTheExtras),
    Story("exit-bad-field", "Exit with one bad field: one message, the other fields are stored",
          ExitKeepsValidFields),
    Story("damaged-settings", "a damaged settings file is reported before the dialog and kept",
          DamagedSettingsReportedFirst,
          # The registry has no file to damage: a value of another type counts as missing.
          skip={"wine"}),
    Story("refused-name-focus", "after the refusal of an empty export name or one ending in a "
          "separator, typing goes into the name: \"x\" does not run Exit",
          RefusedNameKeepsTypingInTheName),
    Story("time-typed-alone", "a time typed alone in \"to\" keeps the day the field showed",
          TimeTypedAloneKeepsTheDay),
    Story("declined-title", "after an export, No to the overwrite question: the title says the "
          "file was not written", DeclinedExportLeavesNoWrittenTitle),
    # The stories below read a message's text, which only the Wine view can tell.
    Story("missing-export-folder", "the refusal of an export file in a missing folder names the "
          "folder", MissingExportFolderIsNamed, skip={"qt"}),
    Story("no-data-folder-spelling", "the warning about a period without daily files names the "
          "data folder as typed, letter case and all", NoDataWarningKeepsTheFoldersSpelling,
          skip={"qt"}),
    Story("map-colours-in-words", "the warning about a map in the last three palette colours "
          "says so in words, not by colour numbers", MapColourWarningInWords, skip={"qt"}),
    Story("help-for-this-platform", "F1's help speaks of this platform's paths (C:\\ on "
          "Windows)", HelpSpeaksOfThisPlatform, skip={"qt"}),
    Story("site-maps", "\"Make maps for my site...\": latitude 91 refused in words; the maps of "
          "46.2, 6.15 are the Linux glintreel-mapgen --site bytes, fill the map fields, and "
          "the site is stored", SiteMapsMatchLinux, skip={"qt"}),
    Story("purgekey-window", "purgekey with a display: Enter on the question (Yes) removes the "
          "settings, Enter on the outcome ends it", PurgekeyWindowRemovesTheSettings),
    Story("no-display-glintreel", "glintreel without a display: one line, exit 1",
          WithoutDisplay("ui/glintreel"), display="none", skip={"wine"}),
    Story("no-display-purgekey", "purgekey without a display or terminal: one line, exit 1",
          WithoutDisplay("purgekey/glintreel-purgekey"), display="none", skip={"wine"}),
    Story("purgekey-terminal-no", "purgekey over a terminal without a display: the window's "
          "question, Enter (No) keeps the settings", PurgekeyAsksOnTerminal("", False),
          display="none", skip={"wine"}),
    Story("purgekey-terminal-yes", "purgekey over a terminal: y removes the settings and says so",
          PurgekeyAsksOnTerminal("y", True), display="none", skip={"wine"}),
]


def MakeSample(view, build: str, folder: str) -> None:
    """Two days of made-up storms in year folders and the sample maps."""
    # Into files: a program under Wine leaves its pipes open behind it.
    quiet = dict(check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL)
    subprocess.run([*view.ToolCommand(build, "tools/strikegen/glintreel-strikegen"), "--days", "2",
                    "--start", "2024-07-14", "--strikes", "3000", "--out",
                    os.path.join(folder, "archive"), "--year-folders"], **quiet)
    subprocess.run([*view.ToolCommand(build, "tools/mapgen/glintreel-mapgen"), "--out",
                    os.path.join(folder, "maps")], **quiet)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--view", default="qt", choices=sorted(Views))
    parser.add_argument("--build", required=True)
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ""))
    parser.add_argument("--scale2-display", default="")
    parser.add_argument("--only", action="append", default=[], help="run this story (again)")
    parser.add_argument("--shots", default="", help="keep screenshots in this folder")
    args = parser.parse_args()
    view = Views[args.view]
    build = os.path.abspath(args.build)
    missing = view.MissingTools()
    if missing:
        print(f"stories: the {view.name} view cannot run here, missing: {', '.join(missing)}")
        return 77
    unbuilt = [program for program in view.Programs(build) if not os.access(program, os.X_OK)]
    if unbuilt:
        print(f"stories: not built: {', '.join(unbuilt)}")
        return 1
    displays = {"main": XDisplay(args.display) if args.display else None,
                "scale2": XDisplay(args.scale2_display) if args.scale2_display else None,
                "none": None}
    sample = tempfile.mkdtemp(prefix="story-sample-")
    MakeSample(view, build, sample)
    results = []
    failed = False
    for story in Stories:
        if args.only and story.name not in args.only:
            continue
        if view.name in story.skip or (story.display != "none" and not displays[story.display]):
            results.append((story, "SKIP", "not for this view or no display"))
            continue
        session = Session(view, build, sample, displays[story.display],
                          2 if story.display == "scale2" else 1, shots=args.shots)
        started = time.monotonic()
        if session.x:
            session.x.failureShot = os.path.join(tempfile.gettempdir(),
                                                 f"story-{view.name}-{story.name}.png")
        try:
            story.run(session)
            results.append((story, "PASS", f"{time.monotonic() - started:.1f} s"))
        except StoryFailure as failure:
            failed = True
            results.append((story, "FAIL", str(failure)))
        except Exception:  # a fault of the harness is a failure too, with its trace
            failed = True
            results.append((story, "FAIL", traceback.format_exc()))
        finally:
            session.Cleanup()
        print(f"{results[-1][1]:4}  {story.name}: {results[-1][2]}", flush=True)
    shutil.rmtree(sample, ignore_errors=True)
    print(f"\nStories of the {view.name} view:")
    for story, result, note in results:
        print(f"  {result:4}  {story.name:24} {story.checks}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
