# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows dialog (build/windows/win32/glintreel.exe) under Wine, driven as a user drives it:
X test events (xdotool) into Wine's windows on the virtual display, the settings read back from
the Wine prefix's registry, files checked on disk. The prefix and its Wine server are the
stories' own, so that the stories never meet another test's settings."""

import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import tempfile
import time

SettingsKey = r"HKCU\Software\Glintreel_tpdata"
MainTitle = "Glintreel"
ProgressTitle = "Creating GIF animation..."
ProgressTemplate = "Creating GIF animation..."



def ReadTemplates(root):
    """The dialog templates as the program builds them, read from its source: for each
    template's caption, its size and its controls' rectangles (dialog units) by control id name
    and by text. The stories click where the template puts a control."""
    source = os.path.join(root, "dialog")
    ids = {}
    with open(os.path.join(source, "ControlIds.h"), encoding="utf-8") as header:
        for name, number in re.findall(r"(\w+Id) = (\d+)", header.read()):
            ids.setdefault(number, name)
    with open(os.path.join(source, "DialogTemplate.cpp"), encoding="utf-8") as code:
        text = code.read()
    templates = {}
    for block in re.finditer(r"static const DialogTemplate dialog\{\s*(\d+),\s*\"([^\"]*)\",\s*"
                             r"(\d+),\s*(\d+),(.*?)\n    \};", text, re.S):
        _, caption, width, height, body = block.groups()
        controls = {}
        for control in re.finditer(r"\{(\w+), \w+, \"((?:[^\"\\]|\\.)*)\",[^{}]*?"
                                   r"(\d+), (\d+), (\d+),\s*(\d+)\}", body):
                ident, label, x, y, w, h = control.groups()
                rect = tuple(int(v) for v in (x, y, w, h))
                controls[ids.get(ident, ident)] = rect
                if label:
                    controls.setdefault(label.replace("&", ""), rect)
        templates[caption] = ((int(width), int(height)), controls)
    return templates


def Run(command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def Xdotool(*arguments):
    return Run(["xdotool", *arguments]).strip()


class WineView:
    def __init__(self, root, work):
        self.root = root
        self.build = os.path.join(root, "build", "windows")
        self.program = os.environ.get("GLINT_WINE_PROGRAM") or os.path.join(self.build, "win32",
                                                                            "glintreel.exe")
        self.wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
        self.wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
        self.env = dict(os.environ)
        self.env.update(
            WINEPREFIX=os.path.join(self.build, "story-prefix"),
            WINEDEBUG="-all",
            WINEDLLOVERRIDES="mscoree,mshtml=",
        )
        self.work = work
        self.templates = ReadTemplates(root)
        self.process = None
        self.window = None

    # The Wine session: a prefix made once (copied from the test run's when there is one), one
    # server for every story.
    def StartSession(self):
        prefix = self.env["WINEPREFIX"]
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            shared = os.path.join(self.build, "wineprefix")
            if os.path.exists(os.path.join(shared, "system.reg")):
                shutil.copytree(shared, prefix, symlinks=True, dirs_exist_ok=True)
            else:
                self.Wine("wineboot", "--init")
                self.WaitServer()
        subprocess.run([self.wineserver, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.WaitServer()
        subprocess.run([self.wineserver, "-p"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.Wine("cmd", "/c", "exit")

    def StopSession(self):
        subprocess.run([self.wineserver, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.WaitServer()

    def WaitServer(self):
        subprocess.run([self.wineserver, "-w"], env=self.env, stderr=subprocess.DEVNULL)

    def Wine(self, *arguments):
        # Into files, not pipes: the Wine processes a program starts keep a pipe open after it
        # ended.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            done = subprocess.run([self.wine, *arguments], env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=err)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(
                done.args, done.returncode, out.read().decode("utf-8", "replace"),
                err.read().decode("utf-8", "replace"))

    def WindowsPath(self, path):
        return "Z:" + path.replace("/", "\\")

    # --- settings -------------------------------------------------------------------------
    def ForgetSettings(self):
        self.Wine("reg", "delete", SettingsKey, "/f")

    def StoredSettings(self):
        """The stored values by name: text as text, DWORDs as numbers."""
        result = self.Wine("reg", "query", SettingsKey)
        values = {}
        for line in result.stdout.splitlines():
            match = re.match(r"\s+(\S+)\s+(REG_SZ|REG_DWORD)\s*(.*?)\r?$", line)
            if match:
                name, kind, value = match.groups()
                values[name] = int(value, 16) if kind == "REG_DWORD" else value
        return values

    def StoreSettings(self, values):
        for name, value in values.items():
            if isinstance(value, int):
                self.Wine("reg", "add", SettingsKey, "/v", name, "/t", "REG_DWORD", "/d",
                          str(value), "/f")
            else:
                self.Wine("reg", "add", SettingsKey, "/v", name, "/t", "REG_SZ", "/d", value,
                          "/f")

    # --- the program ----------------------------------------------------------------------
    def Start(self, *arguments):
        known = set(self.Windows(MainTitle))
        self.boxLog = os.path.join(self.work, "message-boxes.log")
        with open(self.boxLog, "wb") as log:
            self.process = subprocess.Popen(
                [self.wine, self.program, *arguments], env={**self.env, "WINEDEBUG": "-all,+msgbox"},
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        self.window = self.WaitForWindow(MainTitle, known)
        time.sleep(0.3)
        return self.window

    def Running(self):
        return self.process is not None and self.process.poll() is None

    def WaitForExit(self, seconds=10):
        try:
            self.process.wait(timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def Kill(self):
        if self.Running():
            self.process.kill()
            self.process.wait()

    # --- windows --------------------------------------------------------------------------
    def Windows(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title)],
                               capture_output=True, text=True)
        return [w for w in found.stdout.split()]

    def WaitForWindow(self, title, known=(), seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            for window in self.Windows(title):
                if window not in known:
                    return window
            time.sleep(0.1)
        raise AssertionError(f'no window "{title}" within {seconds} s')

    def WaitUntil(self, test, seconds=20, what="the condition"):
        end = time.time() + seconds
        while time.time() < end:
            if test():
                return
            time.sleep(0.1)
        raise AssertionError(f"{what}: not within {seconds} s")

    def Title(self, window=None):
        return Xdotool("getwindowname", window or self.window)

    def ActiveWindow(self):
        return Xdotool("getactivewindow")

    def Geometry(self, window):
        """The window's client area on the screen: x, y, width, height. (xdotool's figures
        are off for a window the window manager has framed.)"""
        info = Run(["xwininfo", "-id", window])
        value = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    # A message box (or any window the dialog opens) is the active window other than the dialog.
    def WaitForBox(self, seconds=10):
        def Opened():
            active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    text=True).stdout.strip()
            return active and active != self.window and active not in self.Windows(ProgressTitle)
        self.WaitUntil(Opened, seconds, "a message box")
        time.sleep(0.3)  # until it takes keys
        return self.ActiveWindow()

    def BoxText(self):
        """The text of the message box shown last, as Wine's trace of message boxes logs it:
        the first 300 characters or so, C-escaped. (Wine's message box copies nothing on
        Ctrl+C, and its text is no X property.)"""
        with open(self.boxLog, encoding="utf-8", errors="replace") as log:
            shown = re.findall(r'MSGBOX_OnInit L"(.*?)"(?:\.\.\.)?$', log.read(), re.M)
        return shown[-1].replace("\\\\", "\\").replace('\\"', '"').replace("\\n", "\n") \
            if shown else ""

    def NoBoxOpen(self):
        return self.ActiveWindow() == self.window

    # --- input ----------------------------------------------------------------------------
    def ClickAt(self, window, template, control):
        size, controls = self.templates[template]
        x, y, width, height = self.Geometry(window)
        left, top, w, h = controls[control]
        px = x + round((left + w / 2) * width / size[0])
        py = y + round((top + h / 2) * height / size[1])
        Xdotool("mousemove", "--sync", str(px), str(py))
        Xdotool("click", "1")
        time.sleep(0.15)

    def Click(self, control):
        """Clicks a control of the main dialog, named by its id ("ExportFileId") or text."""
        self.ClickAt(self.window, MainTitle, control)

    def ClickProgress(self, window, control):
        self.ClickAt(window, ProgressTemplate, control)

    def Keys(self, *keys):
        for key in keys:
            Xdotool("key", "--delay", "30", key)
            time.sleep(0.1)

    def TypeText(self, text):
        Xdotool("type", "--delay", "10", text)
        time.sleep(0.1)

    def Fill(self, control, text):
        """Clicks into an edit and types over its whole text."""
        self.Click(control)
        self.Keys("End", "shift+Home", "BackSpace")
        if text:
            self.TypeText(text)

    def Screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=True)


class _XSelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("selection", _XSelectionEvent),
                ("pad", ctypes.c_long * 24)]


def ReadClipboard(seconds=5):
    """The X clipboard as UTF-8 text, as a program that pastes would get it; None when no
    program offers it."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x.XCreateSimpleWindow.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                     ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return None
    try:
        window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0,
                                       0)
        clipboard = x.XInternAtom(display, b"CLIPBOARD", 0)
        utf8 = x.XInternAtom(display, b"UTF8_STRING", 0)
        target = x.XInternAtom(display, b"GLINT_PASTE", 0)
        x.XConvertSelection(display, clipboard, utf8, target, window, 0)
        end = time.time() + seconds
        event = _XEvent()
        while time.time() < end:
            if not x.XPending(display):
                time.sleep(0.02)
                continue
            x.XNextEvent(display, ctypes.byref(event))
            if event.type != 31:  # SelectionNotify
                continue
            if event.selection.property == 0:
                return None
            kind, width = ctypes.c_ulong(), ctypes.c_int()
            count, left = ctypes.c_ulong(), ctypes.c_ulong()
            data = ctypes.c_void_p()
            x.XGetWindowProperty(display, window, target, 0, 1 << 20, 1, 0, ctypes.byref(kind),
                                 ctypes.byref(width), ctypes.byref(count), ctypes.byref(left),
                                 ctypes.byref(data))
            text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
            x.XFree(data)
            return text
        return None
    finally:
        x.XCloseDisplay(display)
