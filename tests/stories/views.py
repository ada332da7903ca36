# SPDX-License-Identifier: GPL-3.0-or-later
"""How the stories reach one view of the dialog. A view knows how to start its programs, where
their settings live and how a path is typed into them; everything else (finding windows,
their titles and places, input) goes through the X display and is the same for every view.

To add a view: subclass View, fill in the methods below, and add an instance to Views. A story
names the views it does not apply to in its `skip` set (for example a story about a missing
display, which Wine always has)."""

import json
import os
import shutil
import subprocess

SettingsFileName = "Glintreel_tpdata.json"


class View:
    name = ""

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


class QtView(View):
    """The Qt widgets program on this X display; the settings are a JSON file under
    XDG_CONFIG_HOME."""
    name = "qt"

    def Programs(self, build):
        return [os.path.join(build, "ui", "glintreel"), os.path.join(build, "purgekey", "purgekey")]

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
        return subprocess.Popen([os.path.join(session.build, "purgekey", "purgekey")],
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


Views = {view.name: view for view in (QtView(),)}
