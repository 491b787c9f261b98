"""The road of one balance assessment, gone as a therapist goes it: log in,
open the page of assessments of the patient current at start, begin a test
of 30-second trials, and for each of the four conditions check the
position, start and let the trial run while the simulated platform replays
a real recording of quiet standing; in the third condition the patient
loses balance once. The results page comes up; the report is saved as a
PDF and the patient's assessments exported to CSV.

The database then holds the assessment with its four trials at 100 Hz, the
PDF names the patient, the conditions and the reference data, and the CSV
has one row a condition. The program is driven by its keys; the windows
are found by their titles."""

import csv
import os
import subprocess
import time

import e2e_lib as e2e

TRIAL_SECONDS = 30
COUNTDOWN_SECONDS = 3
RECORDING = "Config/sway/bds02_young_eo_firm.csv"


def complete(path):
    """Whether the file is there and written to its end: a PDF is written
    in place, page by page, and is whole once its end-of-file mark is."""
    if not os.path.exists(path):
        return False
    if not path.endswith(".pdf"):
        return True
    with open(path, "rb") as f:
        return f.read().rstrip().endswith(b"%%EOF")


class AssessmentTest(e2e.InstallationTest):

    def wait_gone(self, caption, timeout=15):
        e2e.wait_until(lambda: not e2e.find_windows(self.env, caption), timeout,
                       what="window %s to close" % caption)

    def save_as(self, path):
        """Answers the file dialog that just opened with `path`."""
        dialog = e2e.wait_window(self.env, "^(Save as PDF|Export to CSV)$")
        time.sleep(0.5)
        e2e.key(self.env, dialog, "ctrl+a", "BackSpace")
        e2e.type_into(self.env, dialog, path)
        e2e.key(self.env, dialog, "Return")
        e2e.wait_until(lambda: complete(path), 30, 0.3, "the file " + path)

    def stored_trials(self):
        db = self.install.database()
        try:
            return db.execute("SELECT COUNT(*) FROM AssessmentTrial").fetchone()[0]
        except Exception:
            return 0  # the tables are made at the program's first opening
        finally:
            db.close()

    def one_condition(self, window, rest, lose_after=None):
        """Checks the position, starts, and lets the trial run to its end,
        or presses Lost balance after `lose_after` seconds of recording;
        returns once the trial is stored, as it is when it ends."""
        env, install = self.env, self.install
        before = self.stored_trials()
        install.send_cog(*rest)
        e2e.key(env, window, "alt+p")
        init = e2e.wait_window(env, "^Init position$")
        install.send_cog(*rest)
        time.sleep(0.8)
        e2e.key(env, init, "alt+s")
        self.wait_gone("^Init position$")
        e2e.key(env, window, "alt+s")
        if lose_after is not None:
            time.sleep(COUNTDOWN_SECONDS + lose_after)
            e2e.key(env, window, "alt+l")
        e2e.wait_until(lambda: self.stored_trials() == before + 1,
                       COUNTDOWN_SECONDS + TRIAL_SECONDS + 30, 0.5, "the trial stored")
        time.sleep(0.5)

    def test_whole_assessment(self):
        env, install = self.env, self.install
        install.set_ini("Steplink.ini", "Simulator", "Trace", RECORDING)
        sensors_x = float(install.ini_value("Steplink.ini", "Simulator", "SensorsX", "48"))
        sensors_y = float(install.ini_value("Steplink.ini", "Simulator", "SensorsY", "48"))
        rest = (sensors_x / 2, sensors_y / 2)

        program = install.start()
        e2e.login(env, program, "THERAPIST", "balance1")
        main = e2e.wait_window(env, "^Velunor$")
        about = e2e.wait_window(env, "^A propos de ")
        e2e.key(env, about, "Return")
        self.wait_gone("^A propos de ")

        # The third page: the assessments of the current patient.
        e2e.key(env, main, "ctrl+Tab", "ctrl+Tab")
        time.sleep(0.5)
        e2e.key(env, main, "alt+n")
        window = e2e.wait_window(env, "^Balance assessment$")
        time.sleep(0.5)
        # Trial length: the second choice, 30 s; Begin.
        e2e.key(env, window, "alt+t", "Down", "alt+b")
        time.sleep(0.5)

        self.one_condition(window, rest)                    # eyes open, firm
        e2e.key(env, window, "alt+n")
        self.one_condition(window, rest)                    # eyes closed, firm
        e2e.key(env, window, "alt+n")
        self.one_condition(window, rest, lose_after=4)      # eyes open, foam: lost balance
        e2e.key(env, window, "alt+n")
        self.one_condition(window, rest)                    # eyes closed, foam
        e2e.key(env, window, "alt+n")
        time.sleep(1.0)
        e2e.screenshot(env, os.path.join(install.dir, "results.png"))

        pdf = os.path.join(install.dir, "assessment.pdf")
        e2e.key(env, window, "alt+d")
        self.save_as(pdf)

        db = install.database()
        assessments = db.execute(
            "SELECT PK_ASSESS, FK_PAT, TRIAL_SECONDS, RATE_HZ, FINISHED FROM Assessment").fetchall()
        self.assertEqual(len(assessments), 1, assessments)
        key, patient, seconds, rate, finished = assessments[0]
        self.assertEqual((seconds, rate, finished), (TRIAL_SECONDS, 100, 1))
        trials = db.execute(
            "SELECT COND, REPETITION, COMPLETED, SECONDS_HELD, NB FROM AssessmentTrial "
            "WHERE FK_ASSESS = ? ORDER BY COND", (key,)).fetchall()
        self.assertEqual([t[:3] for t in trials],
                         [(0, 1, 1), (1, 1, 1), (2, 1, 0), (3, 1, 1)])
        for condition, _, completed, held, samples in trials:
            if completed:
                # Read every 10 ms: about 100 samples a second of the trial.
                self.assertEqual(held, TRIAL_SECONDS)
                self.assertGreater(samples, 0.85 * 100 * TRIAL_SECONDS, (condition, samples))
                self.assertLessEqual(samples, 100 * TRIAL_SECONDS + 1, (condition, samples))
            else:
                self.assertTrue(2 <= held <= 10, held)
        name = db.execute("SELECT NOM FROM Patient WHERE PK_PAT = ?", (patient,)).fetchone()[0]

        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        # pdftotext joins "fi" into one glyph and breaks long cells: the
        # words looked for avoid both.
        for expected in (name, "Eyes closed, foam", "30 s trials at 100 Hz", "lost",
                         "balance after", "Not done", "Santos", "CC BY 4.0"):
            self.assertIn(expected, text)
        subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                        os.path.join(install.dir, "assessment-page")], check=False)

        # Back in the main window: the list shows the assessment; export it.
        e2e.key(env, window, "alt+c")
        self.wait_gone("^Balance assessment$")
        exported = os.path.join(install.dir, "assessments.csv")
        e2e.key(env, main, "alt+x")
        self.save_as(exported)
        with open(exported, encoding="utf-8-sig", newline="") as f:
            rows = list(csv.DictReader(f))
        self.assertEqual(len(rows), 4, rows)
        done = [r for r in rows if r.get("mean_velocity_z")]
        self.assertGreaterEqual(len(done), 3, rows)

        self.assertEqual(program.messages(), [])
        e2e.key(env, main, "alt+f", "q")
        self.assertEqual(program.wait_exit(20), 0)


if __name__ == "__main__":
    e2e.main()
