/*
 * Plays a seed's run and finds out where it went wrong. RunHere makes the actions, feeds them to
 * one Session until a rule breaks, then shrinks the list and reports it. RunChild starts the same
 * program with the run in environment variables and learns from its output which action it died
 * in. The two sides meet in gSeed and gAction: RunHere keeps them current, LastWords prints them
 * from a signal handler or the watchdog thread, and RunChild parses the printed number.
 */
#include "tests/ui/random_use/child_runs.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tarvenic::testing {

namespace {

constexpr int kDefaultActions = 5000;

// The action in progress, for the last words of a crash.
std::atomic<std::uint64_t> gSeed{0};
// Index from 0 into the list being played, which with picks is not the index in the seed's full
// run. A value of -1 means that no action is in progress and keeps LastWords silent.
std::atomic<long> gAction{-1};
// RunChild searches the child's output for this same text and reads the digits right after it, so
// the number must follow directly.
constexpr char kDiedMark[] = "\nrandom use: died during action #";

// write(2) of standard error, which is safe in a signal handler.
void WriteError(const char* text, std::size_t length) {
#ifdef _WIN32
    [[maybe_unused]] auto written = _write(2, text, static_cast<unsigned>(length));
#else
    [[maybe_unused]] auto written = write(2, text, length);
#endif
}

// Fills the buffer from its end, since the digits come out last first: 305 puts '5', '0' and '3'
// at 23, 22 and 21 and writes three bytes from there. The do loop gives "0" for zero, and 24
// places hold the 20 digits of the largest 64-bit number.
void WriteNumber(const char* label, unsigned long long n) {
    char digits[24];
    int i = sizeof digits;
    do {
        digits[--i] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    WriteError(label, std::strlen(label));
    WriteError(digits + i, sizeof digits - static_cast<std::size_t>(i));
}

// Only what is safe in a signal handler: write(2) of fixed texts and of numbers.
void LastWords() {
    // Taking the value and leaving -1 makes the words appear once, even when several ways of dying
    // lead here in turn, such as the watchdog and then the SIGABRT it raises.
    const long action = gAction.exchange(-1);
    if (action < 0) return;
    // Counts from 1 as Listing does; RunChild takes the one off again.
    WriteNumber(kDiedMark, static_cast<unsigned long long>(action) + 1);
    WriteNumber(" of seed ", gSeed.load());
    WriteError("\n", 1);
}

#ifdef _WIN32
// Windows has signal() only: the handler says its last words and dies by the signal as before.
constexpr int kFatalSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGABRT};
void (*gPrevious[32])(int);

void OnFatalSignal(int sig) {
    LastWords();
    // The default action must be back before the raise, or the signal would enter this handler
    // again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void CatchFatalSignals() {
    for (int s : kFatalSignals) gPrevious[s] = std::signal(s, OnFatalSignal);
}

void RestoreFatalSignals() {
    for (int s : kFatalSignals) std::signal(s, gPrevious[s]);
}
#else
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Indexed by signal number; those in kFatalSignals are all below 32.
struct sigaction gPrevious[32];

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    LastWords();
    const struct sigaction& previous = gPrevious[sig];
    // The flag tells which of the two handler members is set. A handler installed earlier, such as
    // a sanitizer's, gets the original info and context and can still print its own report.
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL) {
        previous.sa_handler(sig);
    } else {
        // SIG_DFL and SIG_IGN are not functions to call. The signal is blocked while its handler
        // runs, so the raise takes effect on return and the process then dies by that signal,
        // which the parent sees as a crash.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

void CatchFatalSignals() {
    for (int s : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        // Saves the handler it replaces, which OnFatalSignal passes the signal on to and
        // RestoreFatalSignals puts back.
        sigaction(s, &action, &gPrevious[s]);
    }
}

void RestoreFatalSignals() {
    for (int s : kFatalSignals) sigaction(s, &gPrevious[s], nullptr);
}
#endif

// Prints the place of a crash in the run, and ends a run whose action has not finished after two
// minutes (far beyond any action's time: a hang) with the same words.
class LastWordsGuard {
public:
    explicit LastWordsGuard(std::uint64_t seed) {
        // Set before the handlers are in place, so that last words can't name an old seed.
        gSeed = seed;
        CatchFatalSignals();
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer can end the process without any of the signals above, so it gets the last
        // words as a callback of its own.
        __sanitizer_set_death_callback(LastWords);
#endif
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            // Differs from -1 and from every index, so the first wake-up can't take a run for a
            // hung one.
            long seen = -2;
            // Wakes every two minutes or as soon as stop_ is set, and compares the action with the
            // one seen last time. An action that begins just after a wake-up is first seen at the
            // next and ended at the one after, so a hang lasts between two and four minutes.
            while (!wake_.wait_for(lock, std::chrono::minutes(2), [this] { return stop_; })) {
                const long now = gAction.load();
                // The same -1 twice is no hang, only a time with no action in progress.
                if (now == seen && now >= 0) {
                    std::fputs("\nrandom use: an action has not finished after two minutes: a hang", stderr);
                    LastWords();
                    // Ends the process by SIGABRT; a parent then sees a crash together with the
                    // action's number.
                    std::abort();
                }
                seen = now;
            }
        });
    }

    ~LastWordsGuard() {
        {
            // Setting stop_ under the mutex keeps the notice from falling between the watchdog's
            // test and its wait, where it would be lost and the join could last up to two minutes.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        // The thread uses the members of this object, so it must end before they are destroyed.
        watchdog_.join();
        gAction = -1;
        RestoreFatalSignals();
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_.
    bool stop_ = false;
    std::thread watchdog_;
};

}  // namespace

RunSettings SettingsFromEnvironment() {
    RunSettings settings{};
    bool ok = false;
    const QString seed = qEnvironmentVariable("TARVENIC_RANDOM_SEED");
    if (seed == QLatin1String("clock")) {
        settings.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    } else {
        // An unset variable or one that is not wholly a decimal number leaves ok false and gives
        // the default seed.
        settings.seed = seed.toULongLong(&ok);
        if (!ok) settings.seed = kDefaultSeed;
    }
    settings.actions = qEnvironmentVariableIntValue("TARVENIC_RANDOM_ACTIONS", &ok);
    if (!ok || settings.actions < 0) settings.actions = kDefaultActions;
    // The separator follows from the seed, so a replay needs no setting for it. The default seed
    // leaves 0 and takes a point; seed 7 leaves 3 and takes a comma.
    settings.separator = settings.seed % 4 == 3 ? U',' : U'.';  // one seed in four with a comma
    return settings;
}

std::string ReplayCommand(std::uint64_t seed, std::size_t actions, const std::optional<Picks>& picks,
                          bool here) {
    QString program = QCoreApplication::applicationFilePath();
    // A path with any other character goes in single quotes for the shell, and a quote inside it
    // becomes '\'': /a b/t turns into '/a b/t'.
    if (program.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_./+-]")))) {
        program = u'\'' + program.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    }
    QStringList words{QStringLiteral("QT_QPA_PLATFORM=") + QGuiApplication::platformName(),
                      QStringLiteral("TARVENIC_RANDOM_SEED=%1").arg(seed),
                      QStringLiteral("TARVENIC_RANDOM_ACTIONS=%1").arg(actions)};
    if (here) words << QStringLiteral("TARVENIC_RANDOM_CHILD=1");
    if (picks) words << QStringLiteral("TARVENIC_RANDOM_PICK=") + RangesOf(*picks);
    words << program << QStringLiteral("--gtest_filter=") + QLatin1String(kRunTest);
    return words.join(u' ').toStdString();
}

// The run itself goes on in a child: this test's own program, told the seed and which of the
// seed's actions to take. A child that breaks a rule shrinks the list itself and reports; one that
// crashes or hangs is shrunk from here, by replaying ever shorter lists in further children.

ChildEnd RunChild(const RunSettings& settings, const std::optional<Picks>& picks) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TARVENIC_RANDOM_CHILD"), QStringLiteral("1"));
    // Passes the number itself, so that a seed taken from the clock is the same in the child.
    environment.insert(QStringLiteral("TARVENIC_RANDOM_SEED"), QString::number(settings.seed));
    environment.insert(QStringLiteral("TARVENIC_RANDOM_ACTIONS"), QString::number(settings.actions));
    if (picks) environment.insert(QStringLiteral("TARVENIC_RANDOM_PICK"), RangesOf(*picks));
    child.setProcessEnvironment(environment);
    // The last words go to standard error, and readAll() gets them only with the two channels
    // merged.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + kRunTest});
    child.waitForFinished(-1);  // a hang ends in the child's own guard
    ChildEnd end;
    end.output = child.readAll();
    end.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    // Takes the last mark in the output. The size of kDiedMark counts its closing zero, hence the
    // - 1 that lands on the first digit; "#12 of seed 7" reads as 12 and gives diedAt 11.
    if (qsizetype at = end.output.lastIndexOf(kDiedMark); at >= 0) {
        std::size_t number = 0;
        for (at += qsizetype(sizeof kDiedMark) - 1; at < end.output.size() && std::isdigit(end.output[at]);
             ++at) {
            number = number * 10 + static_cast<std::size_t>(end.output[at] - '0');
        }
        end.diedAt = number - 1;
    } else if (child.exitStatus() == QProcess::CrashExit) {
        // A crash without last words names no action, so the last one of the list stands in and
        // nothing before it is ruled out.
        end.diedAt = picks ? picks->size() - 1 : static_cast<std::size_t>(settings.actions) - 1;
    }
    return end;
}

void RunHere(const RunSettings& settings) {
    std::printf("random use: seed %llu, %d actions, separator '%c'\n",
                static_cast<unsigned long long>(settings.seed), settings.actions,
                static_cast<char>(settings.separator));
    // In a child standard output is a pipe and buffered, so without the flush a crash would lose
    // this line.
    std::fflush(stdout);
    const std::vector<Action> all = MakeActions(settings.seed, settings.actions);
    const bool picked = qEnvironmentVariableIsSet("TARVENIC_RANDOM_PICK");
    const Picks picks =
        picked ? PicksOf(qEnvironmentVariable("TARVENIC_RANDOM_PICK"), all.size()) : FirstActions(all.size());
    const std::vector<Action> actions = Picked(all, picks);

    QElapsedTimer clock;
    clock.start();
    std::optional<Outcome> outcome;
    Counts counts;
    {
        // Declared before the session, so it outlives it and a crash while the window is torn down
        // still has its last words. The block ends before the shrinking, whose replays don't
        // update gAction.
        LastWordsGuard guard(settings.seed);
        Session session(settings.separator);
        for (std::size_t i = 0; i < actions.size() && !outcome; ++i) {
            gAction = static_cast<long>(i);
            // The index is the place in the played list, and the first failure ends the loop.
            if (auto failure = session.Run(actions[i])) outcome = Outcome{i, *failure};
        }
        // Read here because the session ends with the block.
        counts = session.Totals();
    }
    std::printf(
        "random use: %lld ms; %ld solves (%ld checked against Ohm's law), %ld solves ending in a box, "
        "%ld unit changes, %ld refused, %ld resets, %ld boxes, %ld two-row fills, %ld megabyte pastes\n",
        static_cast<long long>(clock.elapsed()), counts.solved, counts.ohmsLawChecks, counts.solveBoxes,
        counts.unitChanges, counts.unitChangeErrors, counts.resets, counts.boxes, counts.twoRowFills,
        counts.longPastes);
    if (!outcome) {
        // A run that never solved or changed a unit would prove little: the driver must reach them.
        if (!picked && settings.actions >= 1000) {
            SCOPED_TRACE(kReplayLabel + ReplayCommand(settings.seed, all.size(), std::nullopt, false));
            EXPECT_GT(counts.ohmsLawChecks, 0);
            EXPECT_GT(counts.solveBoxes, 0);
            EXPECT_GT(counts.unitChanges, 0);
            EXPECT_GT(counts.unitChangeErrors, 0);
        }
        return;
    }
    // A run of picked actions is reported as it stands, without shrinking; the number is the place
    // among the picks.
    if (picked) {
        ADD_FAILURE() << "action " << outcome->index + 1 << " broke the rule \"" << outcome->failure.rule
                      << "\": " << outcome->failure.detail << "\n"
                      << kReplayLabel << ReplayCommand(settings.seed, all.size(), picks, false);
        return;
    }
    int replays = 0;
    // Actions after the broken one had no part in it, so shrinking starts from those up to and
    // including it: a failure at index 11 starts with 12 actions.
    const Picks shortest = Shrink(FirstActions(outcome->index + 1),
                                  SameRuleBreaks(all, outcome->failure.rule, settings.separator), &replays);
    // Plays the shortest list once more for its own detail, which can differ from that of the full
    // run. The result may be empty, and the report then says so.
    const auto again = Replay(Picked(all, shortest), settings.separator, {});
    ADD_FAILURE() << "seed " << settings.seed << " (TARVENIC_RANDOM_SEED=" << settings.seed
                  << " TARVENIC_RANDOM_ACTIONS=" << outcome->index + 1 << "), action #" << outcome->index + 1
                  << " broke the rule \"" << outcome->failure.rule << "\": " << outcome->failure.detail
                  << "\nshortest list that fails the same way (" << shortest.size() << " actions, " << replays
                  << " replays):\n"
                  << Utf8(Listing(Picked(all, shortest))) << "which gives: "
                  << (again ? again->failure.detail : std::string("(no failure on this replay)")) << "\n"
                  << kReplayLabel << ReplayCommand(settings.seed, outcome->index + 1, shortest, false);
}

}  // namespace tarvenic::testing
