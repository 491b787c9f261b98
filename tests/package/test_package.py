"""The Debian package as a clinic's IT person installs it and a therapist
uses it: scripts/package builds it and lintian finds no error; apt-get
installs it with its dependencies; the installed balvoro-admin lays out the
machine's installation folder; the program, started with its desktop
entry's command under Xvfb, reaches the login and plays a clock trial on the
installed driver library, moved by the installed pad; a newer package
installed over it keeps the data and the settings; apt-get purge then
removes every file the package installed and leaves the clinic's data.

The machine is put back as it was even when a step fails: the package
purged, and the data folder and the group removed when this test made them.
Skips (exit 77) where packages cannot be installed, and where the package is
already installed or the data folder exists: a clinic's installation is
never touched."""

import argparse
import grp
import os
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e_lib as e2e  # noqa: E402
import test_trial  # noqa: E402

PACKAGE = "velunor"
PROGRAM_DIR = "/usr/lib/velunor"
DATA_DIR = "/var/lib/velunor"
GROUP = "velunor"
DESKTOP_ENTRY = "/usr/share/applications/velunor.desktop"
SKIP = 77

ARGS = None


def run(*command, check=True, **kwargs):
    return subprocess.run(command, check=check, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, **kwargs)


def why_not_installable():
    """Why this machine cannot run the test, or None."""
    for tool in ("dpkg", "apt-get", "dpkg-query"):
        if not shutil.which(tool):
            return "no %s on this machine" % tool
    if os.geteuid() != 0:
        if not shutil.which("sudo") or subprocess.run(
                ["sudo", "-n", "true"], stdin=subprocess.DEVNULL,
                capture_output=True).returncode != 0:
            return "this account is not root and has no sudo without a password"
        # The whole test runs as root: the package's programs write the
        # machine's folder, which only root and the group velunor may.
        os.execvp("sudo", ["sudo", "-n", "-E", sys.executable, *sys.argv])
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            return "no %s for the program's windows" % tool
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                            capture_output=True, text=True).stdout
    if "installed" in status.split():
        return "the package %s is installed on this machine: the test would remove it" % PACKAGE
    if os.path.lexists(DATA_DIR):
        return "%s exists on this machine: it may hold a clinic's data" % DATA_DIR
    return None


def installed():
    status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE],
                            capture_output=True, text=True).stdout.split()
    return bool(status) and status[-1] != "not-installed"


def group_exists():
    try:
        grp.getgrnam(GROUP)
        return True
    except KeyError:
        return False


class InstalledProgram(e2e.Program):
    """The installed program, started with its desktop entry's command."""

    def __init__(self, install, args=()):
        self.install = install
        self.err_path = os.path.join(install.tmp.name, "console-%d.txt" % time.monotonic_ns())
        self.err = open(self.err_path, "wb")
        self.process = subprocess.Popen([*install.exec_command, *args], cwd="/",
                                        env=install.env, stdout=self.err,
                                        stderr=subprocess.STDOUT)


class InstalledPackage(e2e.Installation):
    """The package's installation: programs from the PATH, found as the
    desktop finds them, the data in the folder the programs find themselves,
    the CoG sent by the installed pad moved with its arrow keys."""

    PAD_STEP = 0.5  # sensors a key press moves the pad's point

    def __init__(self, xvfb, exec_command):
        self.tmp = tempfile.TemporaryDirectory(prefix="velunor-package-")
        self.dir = DATA_DIR
        self.exec_command = exec_command
        self.env = dict(os.environ)
        self.env.pop("BALVORO_DIR", None)
        self.env.update({
            "DISPLAY": xvfb.display,
            "VELUNOR_CONFIG_HOME": os.path.join(self.tmp.name, "home"),
            "VELUNOR_RUNTIME_DIR": os.path.join(self.tmp.name, "run"),
            "XDG_DATA_HOME": os.path.join(self.tmp.name, "xdg-data"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        })
        self.port = e2e.free_udp_port()
        self.programs = []
        self.pad = None
        self.pad_at = None

    def admin(self, *args):
        return subprocess.run(["balvoro-admin", *args], env=self.env, check=True,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)

    def start(self, *args):
        program = InstalledProgram(self, args)
        self.programs.append(program)
        return program

    def start_pad(self, sensors):
        self.pad_log = open(os.path.join(self.tmp.name, "pad.txt"), "wb")
        self.pad = subprocess.Popen(
            [os.path.join(PROGRAM_DIR, "steplink-pad"), "--ini", os.path.join(DATA_DIR, "Steplink.ini")],
            cwd="/", env=self.env, stdout=self.pad_log, stderr=subprocess.STDOUT)
        self.pad_window = e2e.wait_window(self.env, "^Steplink pad$")
        # In a corner, out of the playfield's middle where the clock's balls are.
        e2e.xdo(self.env, "windowmove", self.pad_window, "0", "0", check=False)
        self.pad_at = (sensors[0] / 2, sensors[1] / 2)

    def send_cog(self, x, y):
        """Moves the pad's point as near (x, y) as its key steps go."""
        keys = []
        for axis, (target, now) in enumerate(zip((x, y), self.pad_at)):
            steps = round((target - now) / self.PAD_STEP)
            name = ("Right", "Down")[axis] if steps > 0 else ("Left", "Up")[axis]
            keys += [name] * abs(steps)
        if not keys:
            return
        e2e.focus(self.env, self.pad_window)
        e2e.xdo(self.env, "key", "--delay", "1", *keys)
        self.pad_at = tuple(now + round((target - now) / self.PAD_STEP) * self.PAD_STEP
                            for target, now in zip((x, y), self.pad_at))

    def close(self):
        for program in self.programs:
            program.stop()
        if self.pad is not None and self.pad.poll() is None:
            self.pad.terminate()
            self.pad.wait(10)
            self.pad_log.close()
        self.tmp.cleanup()


def desktop_exec():
    """The desktop entry's command, as a menu runs it (field codes dropped)."""
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        lines = entry.read().splitlines()
    for line in lines:
        if line.startswith("Exec="):
            words = shlex.split(line[len("Exec="):].strip())
            return [w for w in words if not (len(w) == 2 and w.startswith("%"))]
    raise AssertionError("no Exec line in " + DESKTOP_ENTRY)


class PackageTest(test_trial.TrialTest):

    def setUp(self):
        pass

    def tearDown(self):
        pass

    def test_install_play_purge(self):
        made_group = not group_exists()
        try:
            self.road()
        finally:
            self.restore(made_group)

    def road(self):
        # Built and checked.
        began = time.monotonic()
        built = subprocess.run([os.path.join(ARGS.source, "scripts", "package")],
                               env=dict(os.environ, VELUNOR_BUILD_DIR=ARGS.build),
                               stdin=subprocess.DEVNULL, capture_output=True, text=True)
        print(built.stdout[-4000:])
        self.assertEqual(built.returncode, 0, "scripts/package: " + built.stderr[-4000:])
        debs = [f for f in os.listdir(ARGS.build)
                if f.startswith(PACKAGE + "_") and f.endswith("_amd64.deb")]
        self.assertEqual(len(debs), 1, debs)
        deb = os.path.join(ARGS.build, debs[0])
        print("package built and checked in %.0f s: %s, %d bytes (%.1f MiB)"
              % (time.monotonic() - began, debs[0], os.path.getsize(deb),
                 os.path.getsize(deb) / 2**20))

        # Installed with its dependencies.
        began = time.monotonic()
        run("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q",
            "--no-install-recommends", deb)
        print("installed in %.1f s" % (time.monotonic() - began))
        # Its files, and the folders that are the package's alone.
        files = [f for f in run("dpkg-query", "-L", PACKAGE).stdout.splitlines()
                 if f and f != "/." and (not os.path.isdir(f) or "velunor" in f)]
        self.assertIn(os.path.join(PROGRAM_DIR, "balvoro"), files)

        # The set-up: the therapists' group and their folder, shared with the
        # group alone; the program files nobody but root may change.
        self.assertTrue(group_exists())
        data = os.stat(DATA_DIR)
        self.assertEqual(stat.S_IMODE(data.st_mode), 0o2770)
        self.assertEqual(grp.getgrgid(data.st_gid).gr_name, GROUP)
        for path in files:
            mode = os.lstat(path)
            if not stat.S_ISLNK(mode.st_mode):
                self.assertEqual(mode.st_uid, 0, path)
                self.assertFalse(mode.st_mode & (stat.S_IWGRP | stat.S_IWOTH), path)

        self.install = InstalledPackage(self.xvfb, desktop_exec())
        self.env = self.install.env
        try:
            # The installed set-up tool lays out an installation where it is
            # told to.
            other = os.path.join(self.install.tmp.name, "other")
            self.install.admin("demo", other)
            self.assertTrue(os.path.isfile(os.path.join(other, "DATA", "Velunor.db")),
                            "balvoro-admin laid out the demo in " + other)
            # The program from the menu on the machine's empty folder, found
            # without being told where: the first therapist is asked for,
            # with the demo patients and levels, and the login follows.
            self.assertEqual(os.listdir(DATA_DIR), [])
            self.first_start("THERAPIST", "balance1")
            self.assertTrue(os.path.isdir(os.path.join(DATA_DIR, "DATA")),
                            "the first start laid out " + DATA_DIR)
            self.assertFalse(any(f.endswith(".ini") or "/DATA" in f
                                 for f in os.listdir(PROGRAM_DIR)),
                             "nothing written beside the program")
            self.install.set_ini("Steplink.ini", "Simulator", "UdpPort", str(self.install.port))
            rest, _ = self.plate()
            self.install.start_pad((rest[0] * 2, rest[1] * 2))
            # The program from the menu: login, a clock trial, quit.
            self.keeping_the_screen(self.road_of_one_clock_trial)
            self.assertFalse(os.path.exists(os.path.join(PROGRAM_DIR, "_mirado.log")),
                             "the start-up log is written in the installation folder")
        finally:
            self.install.close()

        # Upgraded: the same build as the package's next Debian revision,
        # installed over it, replaces the program and keeps what the clinic's
        # folder holds, byte for byte, with its modes.
        kept = self.folder_state()
        version = subprocess.run(["dpkg-deb", "-f", deb, "Version"], check=True,
                                 capture_output=True, text=True).stdout.strip()
        upstream, release = version.rsplit("-", 1)
        with tempfile.TemporaryDirectory(prefix="velunor-upgrade-") as out:
            newer = subprocess.run(
                ["cpack", "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"),
                 "-B", out, "-D", "CPACK_OUTPUT_FILE_PREFIX=" + out,
                 "-D", "CPACK_DEBIAN_PACKAGE_RELEASE=%d" % (int(release) + 1)],
                cwd=out, stdin=subprocess.DEVNULL, capture_output=True, text=True)
            self.assertEqual(newer.returncode, 0, newer.stdout + newer.stderr)
            upgrade = [os.path.join(out, f) for f in os.listdir(out) if f.endswith("_amd64.deb")]
            self.assertEqual(len(upgrade), 1, upgrade)
            run("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-q",
                "--no-install-recommends", upgrade[0])
        self.assertEqual(run("dpkg-query", "-W", "-f=${Version}", PACKAGE).stdout,
                         "%s-%d" % (upstream, int(release) + 1), "the newer package is installed")
        self.assertEqual(self.folder_state(), kept, "the upgrade changed the clinic's folder")
        users = subprocess.run(["balvoro-admin", "list-users"], env=self.env, check=True,
                               stdin=subprocess.DEVNULL, capture_output=True, text=True)
        self.assertNotEqual(users.stdout.strip(), "", "the upgraded tool reads the users")

        # Purged: every installed file gone, the clinic's data kept.
        run("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "purge", "-y", "-q", PACKAGE)
        self.assertFalse(installed())
        left = [f for f in files if os.path.lexists(f)]
        self.assertEqual(left, [], "files left by the purge")
        self.assertTrue(os.path.isfile(os.path.join(DATA_DIR, "DATA", "Velunor.db")),
                        "the purge keeps the clinic's data")

    def first_start(self, user, password):
        program = self.install.start()
        window = e2e.wait_window(self.env, "^First start$", timeout=60)
        time.sleep(0.5)
        # The user name box has the focus; the two password boxes and the
        # demo's check box follow.
        e2e.type_into(self.env, window, user)
        e2e.key(self.env, window, "Tab")
        e2e.type_into(self.env, window, password)
        e2e.key(self.env, window, "Tab")
        e2e.type_into(self.env, window, password)
        e2e.key(self.env, window, "Tab", "space", "Return")
        login = e2e.wait_window(self.env, "^Droits d'accès$", timeout=60)
        e2e.key(self.env, login, "Escape")
        self.assertEqual(program.wait_exit(30), 0)
        self.wait_gone("^Droits d'accès$")

    @staticmethod
    def folder_state():
        """Every path of the data folder with its mode, owner and content."""
        state = {}
        for top, folders, names in os.walk(DATA_DIR):
            for name in folders + names:
                path = os.path.join(top, name)
                info = os.lstat(path)
                content = b""
                if stat.S_ISREG(info.st_mode):
                    with open(path, "rb") as f:
                        content = f.read()
                state[path] = (info.st_mode, info.st_uid, info.st_gid, content)
        info = os.lstat(DATA_DIR)
        state[DATA_DIR] = (info.st_mode, info.st_uid, info.st_gid, b"")
        return state

    def restore(self, made_group):
        # A run stopped in the middle of dpkg leaves it to be finished first.
        run("env", "DEBIAN_FRONTEND=noninteractive", "dpkg", "--configure", "-a", check=False)
        if installed():
            run("env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "purge", "-y", "-q", PACKAGE,
                check=False)
        # What a failed run may have written beside the program.
        if os.path.isdir(PROGRAM_DIR):
            run("rm", "-rf", PROGRAM_DIR, check=False)
        run("rm", "-rf", DATA_DIR, check=False)
        if made_group and group_exists():
            run("delgroup", "--quiet", GROUP, check=False)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.source, ARGS.build = os.path.abspath(ARGS.source), os.path.abspath(ARGS.build)
    e2e.ARGS = argparse.Namespace(bin=ARGS.bin, fakewindow="")
    reason = why_not_installable()
    if reason:
        print("SKIPPED: the install test needs a machine it may install packages on: " + reason)
        sys.exit(SKIP)
    # Only this road: the trial roads this class inherits run in e2e_trial.
    unittest.main(argv=[sys.argv[0], "PackageTest.test_install_play_purge"] + rest, verbosity=2)


if __name__ == "__main__":
    main()
