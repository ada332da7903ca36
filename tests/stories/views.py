# SPDX-License-Identifier: GPL-3.0-or-later
"""How the stories reach one view of the dialog. A view knows how to start its programs, where
their settings live and how a path is typed into them; everything else (finding windows,
their titles and places, input) goes through the X display and is the same for every view.

To add a view: subclass View, fill in the methods below, and add an instance to Views. A story
names the views it does not apply to in its `skip` set (for example a story about a missing
display, which Wine always has)."""

import atexit
import json
import os
import re
import shutil
import subprocess
import tempfile

SettingsFileName = "Glintreel_tpdata.json"


class View:
    name = ""
    # Whether the program draws at the session's scale (QT_SCALE_FACTOR); Wine draws 1:1 on any
    # display.
    scales = True
    # What the data folder ends in when the daily files lie in folders per year.
    YearMarker = "//year"

    def MissingTools(self) -> list[str]:
        """Tools outside the project this view needs and the machine lacks (the stories are
        then skipped); empty when it can run."""
        return []

    def Programs(self, build: str) -> list[str]:
        """The built programs the view runs; a missing one fails the stories."""
        raise NotImplementedError

    def StartPurgekey(self, session) -> subprocess.Popen:
        """Starts the settings remover with its window, as a user would."""
        raise NotImplementedError

    def StartDialog(self, session, extraEnv: dict | None = None) -> subprocess.Popen:
        """Starts the dialog program as a user would, with its settings in the session."""
        raise NotImplementedError

    def ReadSettings(self, session) -> dict:
        """The stored settings by their two-letter names; {} when there are none."""
        raise NotImplementedError

    def WriteSettings(self, session, values: dict) -> None:
        """Stores `values` (two-letter names: texts as str, numbers as int) as the only
        settings, as an earlier run of the program would have."""
        raise NotImplementedError

    def DamageSettings(self, session) -> None:
        """Leaves settings behind that the program cannot read."""
        raise NotImplementedError

    def DamageWasKept(self, session) -> bool:
        """Whether the damaged settings were kept for the user to look at."""
        raise NotImplementedError

    def TypedPath(self, path: str) -> str:
        """A path on this machine as the user types it into the program."""
        return path

    def LastMessageText(self, session) -> str | None:
        """The beginning of the message box the program showed last, or None when the view
        cannot tell (the stories that read messages are skipped there)."""
        return None

    def ToolCommand(self, build: str, program: str) -> list[str]:
        """How a command-line program of the build ("cli/glintreel-cli") is started."""
        return [os.path.join(build, program)]


class QtView(View):
    """The Qt widgets program on this X display; the settings are a JSON file under
    XDG_CONFIG_HOME."""
    name = "qt"

    def Programs(self, build):
        return [os.path.join(build, "ui", "glintreel"),
                os.path.join(build, "purgekey", "glintreel-purgekey")]

    def Environment(self, session, extraEnv=None):
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        env.update(HOME=session.home, XDG_CONFIG_HOME=session.config, DISPLAY=session.x.name,
                   QT_QPA_PLATFORM="xcb", LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        if session.scale != 1:
            env["QT_SCALE_FACTOR"] = str(session.scale)
        env.update(extraEnv or {})
        return env

    def StartDialog(self, session, extraEnv=None):
        return subprocess.Popen([os.path.join(session.build, "ui", "glintreel")],
                                env=self.Environment(session, extraEnv), cwd=session.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def StartPurgekey(self, session):
        return subprocess.Popen([os.path.join(session.build, "purgekey", "glintreel-purgekey")],
                                env=self.Environment(session), cwd=session.dir,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def SettingsPath(self, session):
        return os.path.join(session.config, SettingsFileName)

    def ReadSettings(self, session):
        try:
            with open(self.SettingsPath(session), encoding="utf-8") as file:
                return json.load(file)
        except FileNotFoundError:
            return {}

    def WriteSettings(self, session, values):
        os.makedirs(session.config, exist_ok=True)
        with open(self.SettingsPath(session), "w", encoding="utf-8") as file:
            json.dump(values, file)

    def DamageSettings(self, session):
        os.makedirs(session.config, exist_ok=True)
        with open(self.SettingsPath(session), "w", encoding="utf-8") as file:
            file.write('{"XN": "half a file')

    def DamageWasKept(self, session):
        return os.path.exists(self.SettingsPath(session) + ".bad")


class WineView(View):
    """The Windows program (build/windows) under Wine on this X display, in a Wine prefix of the
    stories' own with one Wine server for all of them; the settings are the registry key
    HKCU\\Software\\Glintreel_tpdata of that prefix."""
    name = "wine"
    scales = False
    YearMarker = "\\\\year"
    SettingsKey = r"HKCU\Software\Glintreel_tpdata"

    def __init__(self):
        self.env = None
        self.sessionDir = ""
        self.display = None

    def MissingTools(self):
        self.wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
        self.wineserver = shutil.which("wineserver") or "/usr/lib/wine/wineserver"
        return [tool for tool in (self.wine, self.wineserver) if not os.access(tool, os.X_OK)]

    def Programs(self, build):
        self.prefix = os.path.join(build, "story-prefix")
        return [os.path.join(build, "win32", "glintreel.exe"),
                os.path.join(build, "purgekey", "purgekey.exe")]

    def Session(self, session):
        """The environment of the stories' Wine session, started on the session's display
        (and started again when a story runs on another display)."""
        if self.env is None:
            self.env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                            WINEPREFIX=self.prefix)
            prefix = self.env["WINEPREFIX"]
            shared = os.path.join(session.build, "wineprefix")
            if not os.path.exists(os.path.join(prefix, "system.reg")) and \
                    os.path.exists(os.path.join(shared, "system.reg")):
                # What an interrupted copy left would refuse the links the copy makes again.
                shutil.rmtree(prefix, ignore_errors=True)
                shutil.copytree(shared, prefix, symlinks=True)
            atexit.register(lambda: (self.Server("-k"), self.Server("-w")))
        display = session.x.name if session.x else ""
        if display != self.display:
            # A Wine session takes the screen's size from the display it started on: dialogs
            # centred and windows placed on another display's size would leave this screen.
            self.display = display
            self.env["DISPLAY"] = display
            self.Server("-k")
            self.Server("-w")
            self.Server("-p")
        if session.dir != self.sessionDir:
            # Each story starts with no settings, as the Qt view's stories start with a
            # settings folder of their own.
            self.sessionDir = session.dir
            subprocess.run([self.wine, "reg", "delete", self.SettingsKey, "/f"], env=self.env,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        env = dict(self.env)
        if session.x:
            env["DISPLAY"] = session.x.name
        return env

    def Server(self, option):
        subprocess.run([self.wineserver, option], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def Wine(self, session, *arguments) -> str:
        # Into a file, not a pipe: the Wine processes a program starts keep a pipe open.
        with tempfile.TemporaryFile() as out:
            subprocess.run([self.wine, *arguments], env=self.Session(session),
                           stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL,
                           timeout=60)
            out.seek(0)
            return out.read().decode("utf-8", "replace")

    def StartDialog(self, session, extraEnv=None):
        env = self.Session(session)
        # Wine's trace of message boxes names their texts (LastMessageText).
        env["WINEDEBUG"] = "-all,+msgbox"
        env.update(extraEnv or {})
        with open(self.BoxLog(session), "wb") as log:
            return subprocess.Popen([self.wine, os.path.join(session.build, "win32",
                                                             "glintreel.exe")],
                                    env=env, cwd=session.dir, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=log)

    def StartPurgekey(self, session):
        return subprocess.Popen([self.wine, os.path.join(session.build, "purgekey",
                                                         "purgekey.exe")],
                                env=self.Session(session), cwd=session.dir,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def BoxLog(self, session):
        return os.path.join(session.dir, "message-boxes.log")

    def LastMessageText(self, session):
        """The first 300 characters or so, as Wine's trace logs them. (Wine's message box
        copies nothing on Ctrl+C, and its text is no X property.)"""
        with open(self.BoxLog(session), encoding="utf-8", errors="replace") as log:
            shown = re.findall(r'MSGBOX_OnInit L"(.*?)"(?:\.\.\.)?$', log.read(), re.M)
        if not shown:
            return ""
        return re.sub(r'\\(.)', lambda m: "\n" if m.group(1) == "n" else m.group(1), shown[-1])

    def ReadSettings(self, session):
        values = {}
        for line in self.Wine(session, "reg", "query", self.SettingsKey).splitlines():
            found = re.match(r"\s+(\S+)\s+(REG_SZ|REG_DWORD)\s*(.*?)\r?$", line)
            if found:
                name, kind, value = found.groups()
                values[name] = int(value, 16) if kind == "REG_DWORD" else value
        return values

    def WriteSettings(self, session, values):
        lines = ["Windows Registry Editor Version 5.00", "",
                 "[-HKEY_CURRENT_USER\\Software\\Glintreel_tpdata]", "",
                 "[HKEY_CURRENT_USER\\Software\\Glintreel_tpdata]"]
        for name, value in values.items():
            if isinstance(value, int):
                lines.append(f'"{name}"=dword:{value & 0xFFFFFFFF:08x}')
            else:
                escaped = value.replace("\\", "\\\\").replace('"', '\\"')
                lines.append(f'"{name}"="{escaped}"')
        self.ImportRegistry(session, lines)

    def ImportRegistry(self, session, lines):
        path = os.path.join(session.dir, "settings.reg")
        with open(path, "w", encoding="utf-16") as file:
            file.write("\r\n".join(lines) + "\r\n")
        self.Wine(session, "regedit", "/S", self.TypedPath(path))

    def DamageSettings(self, session):
        # A number stored as bytes that are no number.
        self.ImportRegistry(session, [
            "Windows Registry Editor Version 5.00", "",
            "[-HKEY_CURRENT_USER\\Software\\Glintreel_tpdata]", "",
            "[HKEY_CURRENT_USER\\Software\\Glintreel_tpdata]", '"PS"=hex:01,02,03'])

    def DamageWasKept(self, session):
        return "PS" in self.Wine(session, "reg", "query", self.SettingsKey)

    def TypedPath(self, path):
        return "Z:" + path.replace("/", "\\")

    def InstallShorelineData(self, session, packer):
        """The default detail's shoreline data, packed from Debian's netCDF files as the
        installer's are, in the user's own data folder (%LOCALAPPDATA%\\Glintreel\\shoreline)."""
        local = self.Wine(session, "cmd", "/c", "echo %LOCALAPPDATA%").strip()
        folder = os.path.join(self.Wine(session, "winepath", "-u", local).strip(), "Glintreel",
                              "shoreline")
        os.makedirs(folder, exist_ok=True)
        subprocess.run([packer, "/usr/share/gmt-gshhg", folder], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    def ToolCommand(self, build, program):
        return ["env", f"WINEPREFIX={self.prefix}", "WINEDEBUG=-all", self.wine,
                os.path.join(build, program + ".exe")]


Views = {view.name: view for view in (QtView(), WineView())}
