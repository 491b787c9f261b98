/*
 * Runs a standing balance assessment as a dialog of stacked pages: set-up, a condition's
 * instruction, the countdown and recording, the trial just ended, and the results. A
 * StandingSession decides which condition and repetition come next. A trial goes from
 * btStartTrialClick through the two phases of tmTrialTimer to endTrial, which trims the samples,
 * hands the trial to the session, stores it and shows its summary. m_phase keeps the buttons, the
 * timer and closing from cutting into a trial, and stopSampling puts the acquisition thread back
 * to its saved period. Trials the database refuses wait in m_unsaved and are tried again before
 * each later store, at the end and on closing. resultsInput builds the results and loads earlier
 * assessments for comparison.
 */
#include "TfmAssessment.h"

#include "AcqCgPodo.h"
#include "AppError.h"
#include "Data.h"
#include "Database.h"
#include "DbError.h"
#include "Define.h"
#include "DialogButtons.h"
#include "MessageTable.h"
#include "Messages.h"
#include "ReportPreview.h"
#include "SensorScale.h"
#include "TF_Confirm.h"
#include "TfmInitPos.h"
#include "frame/Sound.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Timer interval for the countdown and the recording ticks: labels and the live path update at
// this pace, and the end of a trial is noticed up to one tick after its length.
constexpr int TickMs = 100;
// The program's own acquisition period, which the games and the
// initial-position check run at.
constexpr int ProgramPeriodMs = 20;

// Takes the font by value and returns the changed copy, so the widget's own font is left as it was
// until set.
QFont sized(QFont font, int points, bool bold = false)
{
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// The object name lets tests find each button; the height of 40 keeps buttons large enough to hit
// on a touch screen or from a distance.
QPushButton* button(const QString& name, const QString& text, QWidget* parent, int points = 14)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(sized(b->font(), points));
    b->setMinimumHeight(40);
    return b;
}

// Word wrap is on for every label, since instructions and summaries are several sentences at large
// point sizes.
QLabel* label(const QString& name, QWidget* parent, int points, bool bold = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(sized(l->font(), points, bold));
    l->setWordWrap(true);
    return l;
}

// How the patient stands, as the reference subjects stood.
QString instruction(StandingCondition condition)
{
    // Four lines: the common stance, the surface (foam or not), the eyes (closed or open), and
    // standing still; joined with newlines for the centred label.
    QStringList lines;
    lines << TfmAssessment::tr("Barefoot, feet in their place on the platform, arms relaxed at the sides.");
    lines << (OnFoam(condition)
                  ? TfmAssessment::tr("Stand on the foam block laid on the platform.")
                  : TfmAssessment::tr("Stand directly on the platform, without the foam block."));
    lines << (EyesClosed(condition)
                  ? TfmAssessment::tr("Close your eyes and keep them closed until the end.")
                  : TfmAssessment::tr("Keep your eyes open and look at the mark ahead of you."));
    lines << TfmAssessment::tr("Stand as still as you can.");
    return lines.join(QLatin1Char('\n'));
}

// One decimal in the user's locale, so 12.34 s shows as 12.3, or 12,3 where the comma is the
// decimal sign.
QString secondsText(double seconds)
{
    return QLocale().toString(seconds, 'f', 1);
}

// The record is what StoreAssessmentTrial writes; the condition goes in as its number, which
// StandingTrialsOf turns back with StandingConditionFromNumber.
AssessmentTrialRecord recordOf(const StandingTrial& trial, int assessmentKey)
{
    AssessmentTrialRecord r;
    r.AssessmentKey = assessmentKey;
    r.Condition = int(trial.Condition);
    r.Repetition = trial.Repetition;
    r.Completed = trial.Completed;
    r.SecondsHeld = trial.SecondsHeld;
    r.Samples = trial.Samples;
    r.CmPerUnit = trial.CmPerUnit;
    return r;
}

} // namespace

// ---------------------------------------------------------------- data

QList<StandingTrial> StandingTrialsOf(const QList<AssessmentTrialRecord>& records)
{
    // Keeps the records' order and drops those whose number maps to no StandingCondition, so
    // stored trials of other conditions never reach the analysis.
    QList<StandingTrial> trials;
    for (const AssessmentTrialRecord& r : records) {
        const auto condition = StandingConditionFromNumber(r.Condition);
        if (!condition)
            continue; // a condition of a later version: not this test's
        StandingTrial t;
        t.Condition = *condition;
        t.Repetition = r.Repetition;
        t.Completed = r.Completed;
        t.SecondsHeld = r.SecondsHeld;
        t.Samples = r.Samples;
        t.CmPerUnit = r.CmPerUnit;
        trials.append(std::move(t));
    }
    return trials;
}

// The birth date is read in the user's date format, as it is stored and shown, while the day of
// the assessment is read as an ISO date.
std::optional<double> AgeOn(const QString& birthDate, const QString& isoDay)
{
    const QDate birth = DateTimeSettings.parseDate(birthDate.trimmed());
    return AgeInYears(birth, QDate::fromString(isoDay, Qt::ISODate));
}

// An ISO day is shown in the user's date format; text that does not parse as ISO is returned
// unchanged rather than lost.
QString ShownDate(const QString& isoDay)
{
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    return day.isValid() ? DateTimeSettings.formatDate(day) : isoDay;
}

namespace {

// Fills the patient, the protocol and the analysis of the given trials, at the age stored with the
// assessment; with no database there is no First or Previous.
StandingResultsInput resultsInput(TDatabase* db, const AssessedPatient& patient,
                                  const AssessmentRecord& assessment,
                                  const QList<StandingTrial>& trials)
{
    StandingResultsInput input;
    input.Nom = patient.Nom;
    input.Prenom = patient.Prenom;
    input.BirthDate = patient.BirthDate;
    input.Date = ShownDate(assessment.Date);
    input.Time = assessment.Time;
    input.TrialSeconds = assessment.TrialSeconds;
    input.RateHz = assessment.RateHz;
    input.Platform = assessment.Platform;
    input.Trials = trials;
    input.Analysis = AnalyseStanding(trials, assessment.AgeYears);
    if (!db)
        return input;

    // The assessments before this one, oldest first.
    const QString at = assessment.Date + QLatin1Char(' ') + assessment.Time;
    // First and Previous are taken from the two ends of this list, so they follow the order in
    // which ListAssessments returns the assessments.
    QList<AssessmentRecord> earlier;
    for (const AssessmentRecord& other : ListAssessments(*db, patient.Key)) {
        if (other.Key == assessment.Key)
            continue;
        if (other.Date + QLatin1Char(' ') + other.Time < at ||
            (assessment.Key == 0 && other.Date + QLatin1Char(' ') + other.Time <= at))
            earlier.append(other);
    }
    // Each earlier assessment is analysed from its own stored trials at the age stored with it,
    // not at the patient's present age.
    auto load = [&](const AssessmentRecord& record) {
        StandingEarlier e;
        e.Date = ShownDate(record.Date);
        e.Analysis = AnalyseStanding(StandingTrialsOf(LoadAssessmentTrials(*db, record.Key)),
                                     record.AgeYears);
        return e;
    };
    // One earlier assessment fills only First; with two or more, First is the first and Previous
    // the last, so with earlier A, B, C the page compares with A and C.
    if (!earlier.isEmpty()) {
        input.First = load(earlier.constFirst());
        if (earlier.size() > 1)
            input.Previous = load(earlier.constLast());
    }
    return input;
}

} // namespace

StandingResultsInput LoadStandingResults(TDatabase& db, const AssessedPatient& patient,
                                         const AssessmentRecord& assessment)
{
    return resultsInput(&db, patient, assessment,
                        StandingTrialsOf(LoadAssessmentTrials(db, assessment.Key)));
}

// ---------------------------------------------------------------- live path

TLivePath::TLivePath(QWidget* parent) : QWidget(parent)
{
    // The object name is the one the window's tests look for; the white window colour with
    // auto-fill gives the path a plain background.
    setObjectName(QStringLiteral("pbPath"));
    setMinimumSize(240, 240);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// The span goes back to 1.0 so a new trial starts at the smallest scale rather than the last
// trial's.
void TLivePath::Clear()
{
    m_points.clear();
    m_span = 1.0;
    update();
}

// Non-finite readings are dropped so one bad read cannot blow up the span. The reach is the larger
// of the x and y distances from the first point; the span doubles until the reach is within 90 %
// of it. With span 1 and reach 2.5: 2 (2.5 > 1.8), then 4 (2.5 ≤ 3.6). It never shrinks before
// Clear.
void TLivePath::Add(QPointF position)
{
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()))
        return;
    m_points.append(position);
    const QPointF d = position - m_points.constFirst();
    const double reach = std::max(std::abs(d.x()), std::abs(d.y()));
    // Grows in steps, so that the picture does not breathe with every read.
    while (reach > m_span * 0.9)
        m_span *= 2.0;
    update();
}

void TLivePath::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A square of the smaller side less an 8-pixel margin, so the path stays round whatever the
    // widget's shape.
    const double side = std::min(width(), height()) - 8.0;
    const QPointF centre(width() / 2.0, height() / 2.0);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawLine(QPointF(centre.x() - side / 2, centre.y()), QPointF(centre.x() + side / 2, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - side / 2), QPointF(centre.x(), centre.y() + side / 2));
    if (m_points.isEmpty())
        return;
    // Maps the span to half the square, with the first point at the centre: a side of 400 and a
    // span of 2 give 100 pixels per unit.
    const double scale = side / 2.0 / m_span;
    const QPointF origin = m_points.constFirst();
    // The platform's orientation, as the games' cursor moves: a forward
    // lean goes up the screen.
    auto at = [&](QPointF p) { return centre + (p - origin) * scale; };
    QPainterPath path(at(m_points.constFirst()));
    for (const QPointF& p : m_points)
        path.lineTo(at(p));
    painter.setPen(QPen(QColor(30, 90, 200), 1.5));
    painter.drawPath(path);
    painter.setBrush(QColor(220, 40, 40));
    painter.setPen(Qt::NoPen);
    // The red dot marks the latest position, at a fixed 5-pixel radius whatever the scale.
    painter.drawEllipse(at(m_points.constLast()), 5, 5);
}

// ---------------------------------------------------------------- window

TfmAssessment::TfmAssessment(TAcqCgPodo* acquisition, TDatabase* db, QWidget* parent)
    : QDialog(parent), m_acquisition(acquisition), m_db(db)
{
    // Builds five pages in one stack; the first added, the set-up page, is the one shown until a
    // public entry point picks another.
    setObjectName(QStringLiteral("fmAssessment"));
    setWindowTitle(tr("Balance assessment"));
    // Wide enough for the results table, within the screen.
    QSize size(1240, 880);
    // Keeps a margin inside the available screen: on 1280 by 800 available the window opens at
    // 1240 by 740.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() - QSize(40, 60));
    resize(size);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto* layout = new QVBoxLayout(this);
    lPatient = label(QStringLiteral("lPatient"), this, 14, true);
    layout->addWidget(lPatient);
    layout->addWidget(pages, 1);

    // Set-up.
    TS_Setup = new QWidget(pages);
    TS_Setup->setObjectName(QStringLiteral("TS_Setup"));
    {
        auto* title = label(QStringLiteral("lSetupTitle"), TS_Setup, 22, true);
        title->setText(tr("Standing test: four conditions, eyes open and closed, on the platform and on foam"));
        cbTrialLength = new QComboBox(TS_Setup);
        cbTrialLength->setObjectName(QStringLiteral("cbTrialLength"));
        cbTrialLength->setFont(sized(cbTrialLength->font(), 14));
        // Each item's data is its length in seconds, which btBeginClick reads back into the record
        // and the session.
        cbTrialLength->addItem(tr("60 s, as the reference trials"), StandingProtocol::DefaultTrialSeconds);
        cbTrialLength->addItem(tr("30 s"), StandingProtocol::ShortTrialSeconds);
        auto* lengthLabel = label(QStringLiteral("lTrialLength"), TS_Setup, 14);
        lengthLabel->setText(tr("&Trial length:"));
        // The buddy makes the label's Alt+T shortcut move the focus to the trial length box.
        lengthLabel->setBuddy(cbTrialLength);
        lRate = label(QStringLiteral("lRate"), TS_Setup, 12);
        btBegin = button(QStringLiteral("btBegin"), tr("&Begin"), TS_Setup, 16);
        auto* v = new QVBoxLayout(TS_Setup);
        v->addWidget(title);
        auto* h = new QHBoxLayout;
        h->addWidget(lengthLabel);
        h->addWidget(cbTrialLength);
        h->addStretch();
        v->addLayout(h);
        v->addWidget(lRate);
        v->addStretch();
        v->addWidget(btBegin, 0, Qt::AlignRight);
    }
    pages->addWidget(TS_Setup);

    // A condition's instruction.
    TS_Condition = new QWidget(pages);
    TS_Condition->setObjectName(QStringLiteral("TS_Condition"));
    {
        lCondition = label(QStringLiteral("lCondition"), TS_Condition, 32, true);
        lCondition->setAlignment(Qt::AlignCenter);
        lInstruction = label(QStringLiteral("lInstruction"), TS_Condition, 26);
        lInstruction->setAlignment(Qt::AlignCenter);
        lProgress = label(QStringLiteral("lProgress"), TS_Condition, 14);
        lProgress->setAlignment(Qt::AlignCenter);
        btCheckPosition = button(QStringLiteral("btCheckPosition"), tr("Check &position"), TS_Condition);
        btStartTrial = button(QStringLiteral("btStartTrial"), tr("&Start"), TS_Condition, 16);
        btSkip = button(QStringLiteral("btSkip"), tr("S&kip (not done)"), TS_Condition);
        auto* v = new QVBoxLayout(TS_Condition);
        v->addWidget(lCondition);
        v->addStretch();
        v->addWidget(lInstruction);
        v->addStretch();
        v->addWidget(lProgress);
        auto* h = new QHBoxLayout;
        h->addWidget(btCheckPosition);
        h->addStretch();
        h->addWidget(btSkip);
        h->addWidget(btStartTrial);
        v->addLayout(h);
    }
    pages->addWidget(TS_Condition);

    // The countdown and the trial.
    TS_Recording = new QWidget(pages);
    TS_Recording->setObjectName(QStringLiteral("TS_Recording"));
    {
        lCountdown = label(QStringLiteral("lCountdown"), TS_Recording, 72, true);
        lCountdown->setAlignment(Qt::AlignCenter);
        lSecondsLeft = label(QStringLiteral("lSecondsLeft"), TS_Recording, 28, true);
        lSecondsLeft->setAlignment(Qt::AlignCenter);
        pbPath = new TLivePath(TS_Recording);
        btLostBalance = button(QStringLiteral("btLostBalance"), tr("&Lost balance"), TS_Recording, 16);
        btStopTrial = button(QStringLiteral("btStopTrial"), tr("S&top"), TS_Recording);
        auto* v = new QVBoxLayout(TS_Recording);
        v->addWidget(lCountdown);
        v->addWidget(lSecondsLeft);
        v->addWidget(pbPath, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(btStopTrial);
        h->addStretch();
        h->addWidget(btLostBalance);
        v->addLayout(h);
    }
    pages->addWidget(TS_Recording);

    // A trial just ended.
    TS_Trial = new QWidget(pages);
    TS_Trial->setObjectName(QStringLiteral("TS_Trial"));
    {
        lTrialSummary = label(QStringLiteral("lTrialSummary"), TS_Trial, 20);
        lTrialSummary->setAlignment(Qt::AlignCenter);
        btRepeat = button(QStringLiteral("btRepeat"), tr("&Repeat"), TS_Trial, 16);
        btNext = button(QStringLiteral("btNext"), tr("&Next"), TS_Trial, 16);
        auto* v = new QVBoxLayout(TS_Trial);
        v->addStretch();
        v->addWidget(lTrialSummary);
        v->addStretch();
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(btRepeat);
        h->addWidget(btNext);
        v->addLayout(h);
    }
    pages->addWidget(TS_Trial);

    // The results.
    TS_Results = new QWidget(pages);
    TS_Results->setObjectName(QStringLiteral("TS_Results"));
    {
        rsResults = new TStandingResults(TS_Results);
        rsResults->setObjectName(QStringLiteral("rsResults"));
        btPrint = button(QStringLiteral("btPrint"), tr("&Print..."), TS_Results);
        btPdf = button(QStringLiteral("btPdf"), tr("Save as P&DF..."), TS_Results);
        btClose = button(QStringLiteral("btClose"), tr("&Close"), TS_Results);
        auto* v = new QVBoxLayout(TS_Results);
        v->addWidget(rsResults, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(btPrint);
        h->addWidget(btPdf);
        h->addStretch();
        h->addWidget(btClose);
        v->addLayout(h);
    }
    pages->addWidget(TS_Results);

    // A precise timer keeps the ticks close to 100 ms, which the countdown's whole seconds and the
    // live path rely on.
    tmTrial = new QTimer(this);
    tmTrial->setObjectName(QStringLiteral("tmTrial"));
    tmTrial->setTimerType(Qt::PreciseTimer);
    tmTrial->setInterval(TickMs);

    connect(btBegin, &QPushButton::clicked, this, &TfmAssessment::btBeginClick);
    connect(btCheckPosition, &QPushButton::clicked, this, &TfmAssessment::btCheckPositionClick);
    connect(btStartTrial, &QPushButton::clicked, this, &TfmAssessment::btStartTrialClick);
    connect(btSkip, &QPushButton::clicked, this, &TfmAssessment::btSkipClick);
    connect(btLostBalance, &QPushButton::clicked, this, &TfmAssessment::btLostBalanceClick);
    connect(btStopTrial, &QPushButton::clicked, this, &TfmAssessment::btStopTrialClick);
    connect(btRepeat, &QPushButton::clicked, this, &TfmAssessment::btRepeatClick);
    connect(btNext, &QPushButton::clicked, this, &TfmAssessment::btNextClick);
    connect(btPrint, &QPushButton::clicked, this, &TfmAssessment::btPrintClick);
    connect(btPdf, &QPushButton::clicked, this, &TfmAssessment::btPdfClick);
    // Close goes through the overridden reject, which refuses while a trial runs and asks before
    // leaving trials unsaved.
    connect(btClose, &QPushButton::clicked, this, &TfmAssessment::reject);
    connect(tmTrial, &QTimer::timeout, this, &TfmAssessment::tmTrialTimer);
}

// A trial or countdown still running when the window goes is stopped, so the acquisition thread is
// not left recording at the trial's period.
TfmAssessment::~TfmAssessment()
{
    if (m_phase != Phase::Idle)
        stopSampling();
}

// Falls back to the program's global acquisition thread; both may be null, which callers check.
TAcqCgPodo* TfmAssessment::acquisition() const
{
    return m_acquisition ? m_acquisition : AcqThread;
}

// Falls back to the main data module's database; null when neither is there, which storeTrial
// reports and other callers skip.
TDatabase* TfmAssessment::database() const
{
    if (m_db)
        return m_db;
    return F_Data ? F_Data->DB : nullptr;
}

// The platform's own rate gives the period, but never faster than the thread allows: 100 a second
// gives 10 ms if FastestPeriodMs allows it. An unknown rate (zero or less) gives the program's 20
// ms, that is 50 a second.
int TfmAssessment::recordingPeriodMs() const
{
    const int rate = PlatformRateHz(DeviceIniPath());
    return rate > 0 ? std::max(TAcqCgPodo::FastestPeriodMs, 1000 / rate) : ProgramPeriodMs;
}

// Resets the record to this patient, the current user, this platform and its reading rate; callers
// that load a stored assessment replace the record afterwards.
void TfmAssessment::startAssessment(const AssessedPatient& patient)
{
    m_patient = patient;
    m_record = {};
    m_record.PatientKey = patient.Key;
    m_record.UserKey = CurrentUser;
    m_record.Platform = PlatformName(DeviceIniPath());
    m_record.RateHz = 1000.0 / recordingPeriodMs();
    QString who = patient.Nom + QLatin1Char(' ') + patient.Prenom;
    if (!patient.BirthDate.trimmed().isEmpty())
        who += QStringLiteral(" (%1)").arg(patient.BirthDate.trimmed());
    lPatient->setText(who.trimmed());
}

// The rate text is built from m_record.RateHz, just set by startAssessment; the second wording
// warns when the platform's own rate is unknown.
void TfmAssessment::NewAssessment(const AssessedPatient& patient)
{
    startAssessment(patient);
    m_session = StandingSession();
    lRate->setText(PlatformRateHz(DeviceIniPath()) > 0
                       ? tr("The platform is read %1 times a second, as the reference was recorded.")
                             .arg(QLocale().toString(m_record.RateHz, 'f', 0))
                       : tr("The platform is read %1 times a second: its own rate is not known. The "
                            "reference was recorded at 100 a second.")
                             .arg(QLocale().toString(m_record.RateHz, 'f', 0)));
    pages->setCurrentWidget(TS_Setup);
    btBegin->setFocus();
}

// The rate this platform would use is kept before the stored record replaces it, and is used only
// when the stored record has none. The session is rebuilt from the stored trials and skips; when
// nothing is left to record, the results are shown at once.
void TfmAssessment::ResumeAssessment(const AssessedPatient& patient,
                                     const AssessmentRecord& assessment)
{
    startAssessment(patient);
    const double rate = m_record.RateHz;
    m_record = assessment;
    // The trials still to come are read as fast as this platform allows.
    m_record.RateHz = assessment.RateHz > 0 ? assessment.RateHz : rate;
    TDatabase* db = database();
    const QList<StandingTrial> trials =
        db ? StandingTrialsOf(LoadAssessmentTrials(*db, assessment.Key)) : QList<StandingTrial>();
    m_session = StandingSession(assessment.TrialSeconds);
    m_session.Resume(trials, assessment.SkippedConditions);
    if (m_session.AtEnd())
        showResults();
    else
        showCondition();
}

// Goes through showResults, which with a database marks the assessment finished, stores it again
// and retries any unsaved trials.
void TfmAssessment::ShowResults(const AssessedPatient& patient, const AssessmentRecord& assessment)
{
    startAssessment(patient);
    m_record = assessment;
    TDatabase* db = database();
    const QList<StandingTrial> trials =
        db ? StandingTrialsOf(LoadAssessmentTrials(*db, assessment.Key)) : QList<StandingTrial>();
    m_session = StandingSession(assessment.TrialSeconds);
    m_session.Resume(trials, assessment.SkippedConditions);
    showResults();
}

// Date and time are kept as ISO day and HH:mm:ss so that resultsInput can order assessments by
// comparing them as text; the age is taken on the day of the test.
void TfmAssessment::btBeginClick()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_record.Date = now.date().toString(Qt::ISODate);
    m_record.Time = now.time().toString(QStringLiteral("HH:mm:ss"));
    m_record.AgeYears = AgeOn(m_patient.BirthDate, m_record.Date);
    m_record.TrialSeconds = cbTrialLength->currentData().toInt();
    m_session = StandingSession(m_record.TrialSeconds);
    showCondition();
}

// When the session has no current condition, every condition is done or skipped and the results
// follow. The index is the condition's place in StandingConditions, shown counting from one.
void TfmAssessment::showCondition()
{
    const auto condition = m_session.Current();
    if (!condition) {
        showResults();
        return;
    }
    const int index = int(std::find(StandingConditions.cbegin(), StandingConditions.cend(), *condition) -
                          StandingConditions.cbegin());
    lCondition->setText(StandingConditionCaption(*condition));
    lInstruction->setText(instruction(*condition));
    lProgress->setText(tr("Condition %1 of %2 - trial %3 of up to %4 - %5 s")
                           .arg(index + 1)
                           .arg(StandingConditionCount)
                           .arg(m_session.NextRepetition())
                           .arg(StandingProtocol::MaxRepetitions)
                           .arg(m_session.TrialSeconds()));
    pages->setCurrentWidget(TS_Condition);
    btStartTrial->setFocus();
}

// The position dialog is created once and kept; when it ends without acceptance, acquisition is
// stopped here.
void TfmAssessment::btCheckPositionClick()
{
    if (!fmInitPos)
        CreateInitPosDialog(acquisition(), this);
    if (fmInitPos->ShowModal() != QDialog::Accepted) {
        if (TAcqCgPodo* thread = acquisition())
            thread->StopAcq();
    }
}

// Ignored while a trial is under way or when the session allows no more trials. The thread's
// period is saved for stopSampling to restore, and the recording period comes from the record's
// rate: 100 Hz gives 10 ms. The sensor scale is read once, so the whole trial uses one scale.
void TfmAssessment::btStartTrialClick()
{
    if (m_phase != Phase::Idle || !m_session.CanRecord())
        return;
    TAcqCgPodo* thread = acquisition();
    if (!thread)
        throw AppError(Msg::tr(Msg::AssessmentNoPlatform));
    m_restorePeriod = thread->Period();
    thread->SetRecordingPeriod(int(std::lround(1000.0 / m_record.RateHz)));
    m_cmPerUnit = CmPerSensorUnit();
    thread->StartAcq();
    pbPath->Clear();
    m_phase = Phase::Countdown;
    m_countdown = StandingProtocol::CountdownSeconds;
    lCountdown->setText(QString::number(m_countdown));
    lSecondsLeft->setText(tr("Stand still: the trial begins in %1 s").arg(m_countdown));
    btLostBalance->setEnabled(false);
    pages->setCurrentWidget(TS_Recording);
    PlaySoundFile(QLatin1String(SoundFile::Countdown));
    m_clock.start();
    tmTrial->start();
}

// Countdown: seconds left are the countdown less the whole seconds elapsed, so with a countdown of
// 3 at 1.4 s there are 2 left; the label and sound change only when that number changes. At zero
// recording begins, the clock restarts so the trial's time leaves out the countdown, and the same
// tick goes on to draw the first point.
void TfmAssessment::tmTrialTimer()
{
    TAcqCgPodo* thread = acquisition();
    if (m_phase == Phase::Countdown) {
        const int left = StandingProtocol::CountdownSeconds - int(m_clock.elapsed() / 1000);
        if (left > 0) {
            if (left != m_countdown) {
                m_countdown = left;
                lCountdown->setText(QString::number(left));
                lSecondsLeft->setText(tr("Stand still: the trial begins in %1 s").arg(left));
                PlaySoundFile(QLatin1String(SoundFile::Countdown));
            }
            return;
        }
        // Go.
        if (thread)
            thread->BeginRecording();
        m_clock.start();
        m_phase = Phase::Recording;
        lCountdown->setText(tr("Recording"));
        btLostBalance->setEnabled(true);
        btLostBalance->setFocus();
    }
    if (m_phase != Phase::Recording)
        return;
    // The live point is drawn in centimetres when the scale is known, else in raw units, so
    // TLivePath's span is in those units.
    if (thread) {
        const double scale = m_cmPerUnit > 0 ? m_cmPerUnit : 1.0;
        pbPath->Add(QPointF(thread->CgX.load() * scale, thread->CgY.load() * scale));
    }
    const qint64 elapsed = m_clock.elapsed();
    // Seconds left are rounded up, so 59.95 s left shows as 60; the trial ends at the first tick
    // at or past its length, and endTrial trims the samples back to that length.
    const double left = std::max(0.0, m_session.TrialSeconds() - elapsed / 1000.0);
    lSecondsLeft->setText(tr("%1 s left").arg(int(std::ceil(left))));
    if (elapsed >= qint64(m_session.TrialSeconds()) * 1000)
        endTrial(true);
}

// The timer stops first so no tick runs while the thread is torn down. EndRecording is called only
// if the thread still records, since endTrial has already taken the samples; otherwise they are
// dropped. The period saved at the start is put back.
void TfmAssessment::stopSampling()
{
    tmTrial->stop();
    if (TAcqCgPodo* thread = acquisition()) {
        if (thread->isRecording())
            thread->EndRecording();
        thread->StopAcq();
        thread->SetPeriod(m_restorePeriod);
    }
    m_phase = Phase::Idle;
}

// Acts only while recording, which also covers a lost-balance click during the countdown. The time
// is read before teardown. A completed trial counts the full length; one ended early counts its
// elapsed time, capped at the length.
void TfmAssessment::endTrial(bool completed)
{
    if (m_phase != Phase::Recording)
        return;
    const double elapsed = m_clock.elapsed() / 1000.0;
    TAcqCgPodo* thread = acquisition();
    SwayTrace samples = thread ? thread->EndRecording() : SwayTrace();
    stopSampling();
    PlaySoundFile(QLatin1String(SoundFile::TrialEnd));

    StandingTrial trial;
    trial.Completed = completed;
    trial.Samples = TrimToSeconds(samples, m_session.TrialSeconds());
    trial.SecondsHeld = completed ? double(m_session.TrialSeconds())
                                  : std::min(elapsed, double(m_session.TrialSeconds()));
    trial.CmPerUnit = m_cmPerUnit > 0 ? m_cmPerUnit : 0.0;
    // The session's copy is the one stored and summarised: Condition and Repetition are not filled
    // in here.
    const StandingTrial* kept = m_session.AddTrial(std::move(trial));
    if (!kept)
        return;
    storeTrial(*kept);
    showTrialSummary(*kept);
}

// The skipped conditions are written into the record first, so the record stored with the trial is
// current. Trials refused earlier go first, in their order; if a store fails, this trial queues
// behind them.
void TfmAssessment::storeTrial(const StandingTrial& trial)
{
    TDatabase* db = database();
    if (!db)
        throw AppError(Msg::tr(Msg::NotConnected));
    m_record.SkippedConditions = m_session.SkippedConditions();
    try {
        retryUnsaved(*db);
        StoreAssessmentTrial(*db, m_record, recordOf(trial, m_record.Key));
    } catch (const EDBEngineError& error) {
        // The trial stays in this window: the next trial, a skip or the
        // end of the test stores it with the assessment.
        m_unsaved.append(trial);
        ShowMessage(Msg::tr(Msg::AssessmentTrialNotStored).arg(error.message()), MessageKind::Warning);
    }
}

// Each trial leaves the queue only after it is stored; on a failure it stays at the front and the
// exception goes to the caller.
void TfmAssessment::retryUnsaved(TDatabase& db)
{
    while (!m_unsaved.isEmpty()) {
        StoreAssessmentTrial(db, m_record, recordOf(m_unsaved.constFirst(), m_record.Key));
        m_unsaved.removeFirst();
    }
}

// Velocity and ellipse area come from the trimmed samples and the trial's own scale, in cm when
// the scale is known and in units otherwise. After a loss of balance with another repetition
// allowed, the focus goes to Repeat; otherwise to Next.
void TfmAssessment::showTrialSummary(const StandingTrial& trial)
{
    const SwayOutcomes o = ComputeSwayOutcomes(trial.Samples, trial.CmPerUnit);
    QStringList lines;
    lines << StandingConditionCaption(trial.Condition) + QStringLiteral(" - ") +
                 tr("trial %1").arg(trial.Repetition);
    if (trial.Completed)
        lines << tr("Completed: %1 s").arg(secondsText(trial.SecondsHeld));
    else
        lines << tr("Lost balance after %1 s").arg(secondsText(trial.SecondsHeld));
    lines << tr("Mean velocity: %1 %2").arg(SwayFormatValue(o.MeanVelocity), o.Centimetres ? tr("cm/s") : tr("units/s"));
    lines << tr("95 % ellipse area: %1 %2").arg(SwayFormatValue(o.EllipseArea), o.Centimetres ? tr("cm²") : tr("units²"));
    lTrialSummary->setText(lines.join(QLatin1Char('\n')));
    btRepeat->setEnabled(m_session.CanRecord());
    pages->setCurrentWidget(TS_Trial);
    (m_session.CanRecord() && !trial.Completed ? btRepeat : btNext)->setFocus();
}

void TfmAssessment::btLostBalanceClick()
{
    endTrial(false);
}

// Abandons the trial: its samples are dropped, nothing reaches the session or the database, and
// the same condition is offered again.
void TfmAssessment::btStopTrialClick()
{
    if (m_phase == Phase::Idle)
        return;
    stopSampling();
    showCondition();
}

void TfmAssessment::btRepeatClick()
{
    if (!m_session.CanRecord())
        return;
    showCondition();
}

void TfmAssessment::btNextClick()
{
    m_session.Next();
    showCondition();
}

// An assessment not yet stored (key 0) gets its skips into the database with the next stored trial
// or at the end; a failure to store them here is only logged.
void TfmAssessment::btSkipClick()
{
    m_session.Skip();
    // A stored assessment keeps its skips at once, so that taking it up
    // again does not come back to them.
    TDatabase* db = database();
    if (db && m_record.Key != 0) {
        m_record.SkippedConditions = m_session.SkippedConditions();
        try {
            StoreAssessment(*db, m_record);
        } catch (const EDBEngineError& error) {
            WriteLog(QStringLiteral("assessment skip not stored: ") + error.message());
        }
    }
    showCondition();
}

// Also reached from ShowResults for a stored assessment, which is then stored again as finished.
// The results come from the session's trials, not from the database, so refused trials still
// appear.
void TfmAssessment::showResults()
{
    // The end of the test: the assessment is finished, what was skipped
    // is kept with it, and a trial the database refused before is tried
    // once more.
    if (TDatabase* db = database()) {
        m_record.SkippedConditions = m_session.SkippedConditions();
        m_record.Finished = true;
        try {
            retryUnsaved(*db);
            if (m_record.Key != 0)
                StoreAssessment(*db, m_record);
        } catch (const EDBEngineError& error) {
            ShowMessage(Msg::tr(Msg::AssessmentTrialNotStored).arg(error.message()),
                        MessageKind::Warning);
        }
    }
    m_results = resultsInput(database(), m_patient, m_record, m_session.Trials());
    rsResults->SetInput(m_results);
    pages->setCurrentWidget(TS_Results);
    btClose->setFocus();
}

// A set m_print handler takes the results instead of the preview.
void TfmAssessment::btPrintClick()
{
    if (m_print)
        m_print(m_results);
    else
        PrintStandingAssessment(m_results, ReportOutput::preview(), this);
}

// The proposed name holds the patient's key and the ISO date; a name typed without a suffix gets
// .pdf added.
void TfmAssessment::btPdfClick()
{
    const QString name = tr("Assessment %1 %2.pdf").arg(m_patient.Key).arg(m_record.Date);
    QString path = ReportFileDialog::getSaveFileName(
        this, tr("Save as PDF"), QDir(ReportFileDialog::pdfFolder()).filePath(name),
        tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    PrintStandingAssessment(m_results, ReportOutput::pdfFile(path), this);
}

// Does nothing during a countdown or trial, which also covers Escape. Unsaved trials are tried
// once more without a message; if any remain, the user must confirm, with their count shown, or
// the window stays open.
void TfmAssessment::reject()
{
    if (m_phase != Phase::Idle)
        return;
    if (!m_unsaved.isEmpty()) {
        if (TDatabase* db = database()) {
            try {
                retryUnsaved(*db);
            } catch (const EDBEngineError&) {
            }
        }
        if (!m_unsaved.isEmpty() &&
            Confirm()->ShowModal(Msg::tr(Msg::AssessmentCloseUnsaved).arg(m_unsaved.size())) !=
                TF_Confirm::Yes)
            return;
    }
    QDialog::reject();
}
