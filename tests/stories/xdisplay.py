# SPDX-License-Identifier: GPL-3.0-or-later
"""A user's hands and eyes on one X display: real input through the X test extension
(xdotool), and what the window system knows of the windows (xdotool, xprop, xwininfo).
Nothing here reaches into a program: it sees what a user sees."""

import os
import re
import subprocess
import time
from dataclasses import dataclass

# How long a story waits for a window or a title before it fails, in seconds. Generous: a
# loaded CI machine running Wine beside the other tests once took more than 15 s for a box.
DefaultTimeout = 40.0
PollInterval = 0.05
# Between typed keys, in milliseconds: fast, and still slower than a program reads them.
TypingDelayMs = 8


class StoryFailure(Exception):
    """What a story saw that a user would call a fault."""


@dataclass
class Rect:
    x: int
    y: int
    width: int
    height: int

    def Overlaps(self, other: "Rect") -> bool:
        return (self.x < other.x + other.width and other.x < self.x + self.width and
                self.y < other.y + other.height and other.y < self.y + self.height)

    def Centre(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2


class XDisplay:
    def __init__(self, name: str):
        self.name = name
        self.failureShot = ""  # where a wait that times out leaves a screenshot

    def Run(self, *command: str, check: bool = True) -> str:
        env = dict(os.environ, DISPLAY=self.name)
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise StoryFailure(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    # --- Windows, as the window system knows them -------------------------------------------

    def VisibleWindows(self) -> list[int]:
        out = self.Run("xdotool", "search", "--onlyvisible", "--name", ".", check=False)
        return [int(line) for line in out.split()]

    def VisiblePopups(self) -> list[int]:
        """Every visible window, also those without a title (lists, menus)."""
        out = self.Run("xdotool", "search", "--onlyvisible", "--class", ".", check=False)
        return [int(line) for line in out.split()]

    def Title(self, window: int) -> str:
        return self.Run("xdotool", "getwindowname", str(window), check=False).rstrip("\n")

    def ClientRect(self, window: int) -> Rect:
        """The window's inside, without the window manager's frame, in screen pixels."""
        info = self.Run("xwininfo", "-id", str(window))
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return Rect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                    value("Width"), value("Height"))

    def FrameRect(self, window: int) -> Rect:
        """The window with the frame the window manager draws around it."""
        inside = self.ClientRect(window)
        out = self.Run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS", check=False)
        found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        left, right, top, bottom = map(int, found.groups()) if found else (0, 0, 0, 0)
        return Rect(inside.x - left, inside.y - top, inside.width + left + right,
                    inside.height + top + bottom)

    def States(self, window: int) -> str:
        return self.Run("xprop", "-id", str(window), "_NET_WM_STATE", check=False)

    def IsMinimised(self, window: int) -> bool:
        return "_NET_WM_STATE_HIDDEN" in self.States(window)

    def IsViewable(self, window: int) -> bool:
        info = self.Run("xwininfo", "-id", str(window), check=False)
        return "IsViewable" in info

    def ActiveWindow(self) -> int:
        out = self.Run("xdotool", "getactivewindow", check=False).strip()
        return int(out) if out.isdigit() else 0

    def ScreenSize(self) -> tuple[int, int]:
        out = self.Run("xdotool", "getdisplaygeometry")
        width, height = out.split()
        return int(width), int(height)

    def WaitFor(self, what: str, condition, timeout: float = DefaultTimeout):
        """Polls `condition` until it returns something true, and returns that."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                if self.failureShot:
                    self.Run("import", "-window", "root", self.failureShot, check=False)
                raise StoryFailure(f"waited {timeout:.0f} s for {what}")
            time.sleep(PollInterval)

    def WaitForNewWindow(self, known: set[int], what: str, titled: str = "",
                         timeout: float = DefaultTimeout) -> int:
        """A visible window that is not in `known`, whose title matches `titled`."""
        def Find():
            for window in self.VisibleWindows():
                if window not in known and re.search(titled, self.Title(window)):
                    return window
            return 0
        return self.WaitFor(what, Find, timeout)

    def WaitForTitle(self, window: int, pattern: str, timeout: float = DefaultTimeout) -> str:
        return self.WaitFor(f"a title matching {pattern!r} (it reads {self.Title(window)!r})",
                            lambda: (lambda t: t if re.search(pattern, t) else "")(
                                self.Title(window)), timeout)

    def WaitUntilGone(self, window: int, what: str, timeout: float = DefaultTimeout) -> None:
        self.WaitFor(what, lambda: window not in self.VisibleWindows(), timeout)

    # --- Hands: X test extension events ----------------------------------------------------

    def Click(self, x: int, y: int, button: int = 1) -> None:
        """Moves the pointer there and presses and releases the button at once, as a fast
        click or a touchpad tap does."""
        # One command, so the press and the release reach the server together; no --sync, which
        # waits for ever when the pointer is already there.
        self.Run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def Type(self, text: str) -> None:
        self.Run("xdotool", "type", "--delay", str(TypingDelayMs), "--", text)

    def Key(self, *keys: str) -> None:
        self.Run("xdotool", "key", "--delay", str(TypingDelayMs), *keys)

    def Screenshot(self, path: str, window: int | None = None) -> None:
        self.Run("import", "-window", str(window) if window else "root", path)
