"""The program started as a person starts it: log, login, single instance,
sibling products, branding."""

import os
import subprocess
import time
import unittest

import e2e_lib as e2e

NORMAL_START_LOG = [
    "Mirado ", "lang 9", "    initialization - data", "About start", "About end", "44",
    "db init start", "alias creation", "open tables", "db Init end",
    "main create", "main end creation",
]
WRONG_LOGIN = "Utilisateur ou mot de passe incorrect !"
SIBLING_RUNNING = "Please close the other Ardentis applications !"
LOCK_FOLDER_NOT_PRIVATE = (
    "The folder %s, which keeps the program from running twice, is not private to this "
    "account: it must belong to the account and be closed to others (mode 0700). The program "
    "ends.")


class StartupTest(e2e.InstallationTest):
    def test_normal_start(self):
        program = self.install.start()
        e2e.login(self.env, program, "THERAPIST", "wrong1")
        program.wait_message(WRONG_LOGIN)
        # The message box is closed with Enter; the dialog stays for another try.
        box = e2e.wait_window(self.env, "^Velunor$")
        e2e.key(self.env, box, "Return")
        e2e.login(self.env, program, "therapist", "balance1")
        main = e2e.wait_window(self.env, "^Velunor$")
        e2e.wait_until(lambda: self.install.log_lines() == NORMAL_START_LOG, 20,
                       what="the twelve lines of a normal start")
        self.assertTrue(program.running())
        e2e.screenshot(self.env, os.path.join(self.install.dir, "main.png"))
        e2e.key(self.env, main, "alt+f", "q")
        self.assertEqual(program.wait_exit(20), 0)

    def test_cancelled_login(self):
        program = self.install.start()
        window = e2e.wait_window(self.env, "^Droits d'accès$")
        e2e.key(self.env, window, "Escape")
        self.assertEqual(program.wait_exit(20), 0)
        lines = self.install.log_lines()
        self.assertEqual(lines[-1], "db Init end")
        self.assertLess(lines.index("44"), lines.index("db Init end"))
        self.assertNotIn("main create", lines)

    def test_second_start_brings_first_to_front(self):
        first = self.install.start()
        e2e.login(self.env, first, "THERAPIST", "balance1")
        e2e.wait_window(self.env, "^Velunor$")
        e2e.wait_until(lambda: self.install.log_lines() == NORMAL_START_LOG, 20,
                       what="the first start's log")
        log = os.path.join(self.install.dir, "_mirado.log")
        with open(log, "rb") as f:
            first_log = f.read()
        second = self.install.start()
        self.assertEqual(second.wait_exit(20), 0)
        self.assertEqual(second.messages(), [])
        self.assertTrue(first.running())
        self.assertEqual(len(e2e.find_windows(self.env, "^Velunor$")), 1)
        # The running program's start-up log is left as it was.
        with open(log, "rb") as f:
            self.assertEqual(f.read(), first_log)

    def test_first_start_in_empty_folder(self):
        """BALVORO_DIR names an empty folder: it is laid out, the first
        therapist is asked for, and the login follows."""
        folder = os.path.join(self.install.dir, "clinic")
        os.makedirs(folder)
        os.chmod(folder, 0o700)
        self.env["BALVORO_DIR"] = folder
        program = self.install.start()
        window = e2e.wait_window(self.env, "^First start$")
        time.sleep(0.5)
        # The user name box has the focus; the two password boxes follow.
        e2e.type_into(self.env, window, "claire")
        e2e.key(self.env, window, "Tab")
        e2e.type_into(self.env, window, "Balance7")
        e2e.key(self.env, window, "Tab")
        e2e.type_into(self.env, window, "Balance7")
        e2e.key(self.env, window, "Return")
        login = e2e.wait_window(self.env, "^Droits d'accès$")
        users = subprocess.run([os.path.join(self.install.dir, "balvoro-admin"), "--dir", folder,
                                "list-users"], env=self.env, capture_output=True, text=True)
        self.assertEqual([line.split("\t")[:2] for line in users.stdout.splitlines()[1:]],
                         [["1", "CLAIRE"]])
        e2e.key(self.env, login, "Escape")
        self.assertEqual(program.wait_exit(20), 0)
        # Written into the folder named, private to this account; nothing
        # beside the program.
        self.assertTrue(os.path.exists(os.path.join(folder, "_mirado.log")))
        self.assertEqual(os.stat(os.path.join(folder, "DATA")).st_mode & 0o777, 0o700)
        self.assertFalse(os.path.exists(os.path.join(self.install.dir, "_mirado.log")))

    def test_lock_folder_not_private(self):
        run = self.env["VELUNOR_RUNTIME_DIR"]
        os.makedirs(run, exist_ok=True)
        os.chmod(run, 0o755)
        program = self.install.start()
        program.wait_message(LOCK_FOLDER_NOT_PRIVATE % run)
        box = e2e.wait_window(self.env, "^balvoro$")
        e2e.key(self.env, box, "Return")
        self.assertEqual(program.wait_exit(20), 1)
        self.assertEqual(os.listdir(run), [])
        self.assertEqual(self.install.log_lines(), [])
        os.chmod(run, 0o700)
        program = self.install.start()
        e2e.wait_window(self.env, "^Droits d'accès$")
        self.assertTrue(os.path.exists(os.path.join(run, "Velunor.lock")))
        program.stop()

    def test_sibling_product_prevents_start(self):
        for window_class, refused in (("TApplication", True), ("Notepad", False)):
            with self.subTest(window_class=window_class):
                fake = subprocess.Popen([e2e.ARGS.fakewindow, window_class, "Ostrav"],
                                        env=self.env, stdout=subprocess.PIPE)
                try:
                    self.assertEqual(fake.stdout.readline().strip(), b"shown")
                    program = self.install.start()
                    if refused:
                        program.wait_message(SIBLING_RUNNING)
                        box = e2e.wait_window(self.env, "^Velunor$")
                        e2e.key(self.env, box, "Return")
                        self.assertEqual(program.wait_exit(20), 0)
                        self.assertNotIn("44", self.install.log_lines())
                    else:
                        window = e2e.wait_window(self.env, "^Droits d'accès$")
                        self.assertNotIn(SIBLING_RUNNING, program.messages())
                        e2e.key(self.env, window, "Escape")
                        program.wait_exit(20)
                finally:
                    fake.kill()
                    fake.wait()

    def test_harvo_branding(self):
        with open(os.path.join(self.install.dir, "harvo.ini"), "w") as f:
            f.write("[Main]\r\nLanguage=9\r\nCreateAlias=1\r\n")
        program = self.install.start()
        e2e.login(self.env, program, "THERAPIST", "balance1")
        e2e.wait_window(self.env, "^Mirado$")
        aliases = open(os.path.join(self.env["VELUNOR_CONFIG_HOME"], "Velunor", "aliases.ini")
                       if os.path.exists(os.path.join(self.env["VELUNOR_CONFIG_HOME"], "Velunor"))
                       else os.path.join(self.env["VELUNOR_CONFIG_HOME"], "aliases.ini")).read()
        self.assertIn("VORNDAT", aliases.upper())
        # A Velunor start is blocked by the running Mirado instance.
        os.remove(os.path.join(self.install.dir, "harvo.ini"))
        second = self.install.start()
        self.assertEqual(second.wait_exit(20), 0)
        self.assertTrue(program.running())


if __name__ == "__main__":
    e2e.main()
