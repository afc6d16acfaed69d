// Signals and shutdown: the orderly shutdown, the signal handlers that only
// set flags, the terminate backstop, and the interrupt dialogue that tavopoll
// runs for a pending Ctrl-C.
#include "session/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/fptrap.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/safefile.h"
#include "trazio/core/trazio.h"

namespace tavo {

// The terminate backstop. The terminate handler sets its flag, which the
// safe points act on within milliseconds, and arms a timer of
// BACKSTOPSECONDS. Should a loop run on that never polls (such loops were
// found in three rounds of probing), the timer's handler ends the process as
// the signal's own action would: it gives the terminal its mode back, closes
// the log with a line of its own (the log holds every finished statement:
// the command loop flushes it as each ends), removes the temporary of a file
// being replaced, so that the old file stands (Hardening.CutPlotLeavesTheOldFile),
// and is killed by SIGTERM, so that the end differs from the orderly one,
// with status 2, that the polling gives
// (SignalsDeathTest.TerminateBackstopEndsALoopThatNeverPolls). Nothing
// else in the program uses the real-time timer or SIGALRM. The address
// sanitizer's build runs many times slower and reaches its safe points later:
// it waits three seconds, the bound of Signals/TerminateLongStatement there
// (after one second its Prcomp and ViewOfManyMarkers rows were cut short
// under load before their first safe point).
//
// The second is one of the program's own processor time (a timer on
// CLOCK_PROCESS_CPUTIME_ID that raises SIGALRM): a loop that never polls
// spends it at once, while on a loaded machine a statement that polls gets
// its chance to reach a safe point however little of the processor it is
// given (the sanitizers' SVD was cut short on the clock at a load of 18 on 8
// processors). A run blocked outside the processor is ended by the clock
// after BACKSTOPCLOCKSECONDS; the clock serves alone where no processor
// timer can be made.
#if defined(TAVO_ADDRESS_SANITIZER)
constexpr unsigned BACKSTOPSECONDS = 3;
#else
constexpr unsigned BACKSTOPSECONDS = 1;
#endif
constexpr unsigned BACKSTOPCLOCKSECONDS = 30;
// Where the backstop stands: RUNNING until the first SIGTERM, which arms it
// (ARMED); SHUTTING while an orderly shutdown that no SIGTERM began writes
// its last output (a SIGTERM then arms the clock alone: ARMED); DONE once
// the program's own writes are over. The processor timer never runs through
// the shutdown: what follows the writes (the exit handlers, a sanitizer's
// leak check over a large heap) takes its time. The clock does, so that a
// shutdown blocked in a write (standard output a pipe that no program
// reads) still ends within BACKSTOPCLOCKSECONDS, as the README promises: the
// orderly end disarmed it and waited for ever
// (SignalsDeathTest.TerminateBackstopEndsABlockedShutdown), as a PRINT cut
// short did in the exit's flush of its listing before that text was dropped
// (Hardening.CutWhileWaitingOrWriting).
enum backstopstate : sig_atomic_t { RUNNING, ARMED, SHUTTING, DONE };
static volatile sig_atomic_t backstop = RUNNING;  // set by the terminate handler and the orderly shutdown
static volatile sig_atomic_t backstoplogfd = -1;  // set by backstoplog
static timer_t backstoptimer;                    // made by installsignals, armed by the terminate handler
static bool backstoptimerok = false;             // set by installsignals when backstoptimer was made

// Arms the backstop: the processor timer of seconds (none when 0) and the
// clock. Async-signal-safe.
static void armbackstop(unsigned seconds) {
    if (backstoptimerok && seconds) {
        struct itimerspec t;
        std::memset(&t, 0, sizeof t);
        t.it_value.tv_sec = seconds;
        timer_settime(backstoptimer, 0, &t, nullptr);
        alarm(BACKSTOPCLOCKSECONDS);
    } else {
        alarm(seconds && !backstoptimerok ? seconds : BACKSTOPCLOCKSECONDS);
    }
}

// Disarms the processor timer, and the clock too when clock is set (without
// a processor timer, the clock of ARMED becomes the long one).
static void disarmbackstop(bool clock) {
    if (backstoptimerok) {
        struct itimerspec t;
        std::memset(&t, 0, sizeof t);
        timer_settime(backstoptimer, 0, &t, nullptr);
        if (clock) alarm(0);
    } else {
        alarm(!clock && backstop == ARMED ? BACKSTOPCLOCKSECONDS : 0);
    }
}

void backstoplog(int fd) { backstoplogfd = fd; }

void orderlyshutdown(int /*status*/) {
    // the run ends in order now: no processor limit on the rest, only the
    // clock should a write block
    if (backstop == RUNNING) backstop = SHUTTING;
    disarmbackstop(false);
    gl_cleanup();
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
    trazio::DFINISH(1);
    if (!logfile && suspendedlog) logfile = suspendedlog;
    suspendedlog = nullptr;
    if (logfile) {
        backstoplogfd = -1;
        std::fputs("end of TAVO.LOG\n", logfile);
        std::fclose(logfile);
        logfile = nullptr;
    }
    mathrestore();
    // every stream written now, so that the exit has nothing left to write
    std::fflush(nullptr);
    backstop = DONE;
    disarmbackstop(true);
}

void startuphook() { gl_init(); }

// Installs h for sig; onstack: on the fault handlers' own stack.
static void install(int sig, void (*h)(int, siginfo_t *, void *), bool restart, bool onstack = false) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_sigaction = h;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER | (restart ? SA_RESTART : 0) | (onstack ? SA_ONSTACK : 0);
    sigaction(sig, &sa, nullptr);
}

static void setdefault(int sig) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = SIG_DFL;
    sigaction(sig, &sa, nullptr);
}

static void sigint_handler(int, siginfo_t *, void *) { sigint_pending = 1; }
static void sigterm_handler(int, siginfo_t *, void *) {
    sigterm_pending = 1;
    if (backstop == RUNNING) {
        backstop = ARMED;
        armbackstop(BACKSTOPSECONDS);
    } else if (backstop == SHUTTING) {
        // the shutdown has begun: the clock alone
        backstop = ARMED;
        armbackstop(0);
    }
}

// Only async-signal-safe calls: the run did not end in time after a SIGTERM.
static void backstop_handler(int, siginfo_t *, void *) {
    gl_restore_signalsafe();
    // the line end is not waited for: the backstop may have come because
    // standard output is a pipe that no program reads
    static const char lineend[] = "\r\n";
    int flags = fcntl(1, F_GETFL);
    if (flags >= 0) fcntl(1, F_SETFL, flags | O_NONBLOCK);
    ssize_t r = write(1, lineend, sizeof lineend - 1);
    if (flags >= 0) fcntl(1, F_SETFL, flags);
    if (backstoplogfd >= 0) {
        static const char note[] = "end of TAVO.LOG: the terminate signal cut a statement short\n";
        r = write(backstoplogfd, note, sizeof note - 1);
    }
    (void)r;
    droppendingtemps();
    setdefault(SIGTERM);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &term, nullptr);
    raise(SIGTERM);
    _exit(128 + SIGTERM);
}

static void sigsegv_handler(int, siginfo_t *, void *) {
    gl_restore_signalsafe();
    static const char msg[] = "TAVO: segmentation fault signal received!!!\n";
    ssize_t r = write(1, msg, sizeof msg - 1);
    (void)r;
    _exit(5);
}

// The quit character, a hangup (a closed terminal, a dropped connection), an
// abort or a bus error: the terminal is given back and the temporary of a
// file being replaced removed, as the terminate backstop does, before the
// signal's own action ends the program. A hangup during RESAVE or PRINT left
// the temporary beside the file (Hardening.HangupLeavesTheOldFile).
static void fatal_handler(int sig, siginfo_t *, void *) {
    gl_restore_signalsafe();
    droppendingtemps();
    setdefault(sig);
    raise(sig);
}

// Suspend: give the terminal back, stop, and take it again on continuation.
// When the stop does not happen (a process group without a job-control
// parent ignores it), the terminal is taken back at once all the same.
static void sigtstp_handler(int, siginfo_t *, void *) {
    int saved = errno;
    gl_restore_signalsafe();
    setdefault(SIGTSTP);
    kill(getpid(), SIGTSTP);
    install(SIGTSTP, sigtstp_handler, true);
    gl_rearm_signalsafe();
    errno = saved;
}

static void sigcont_handler(int, siginfo_t *, void *) {
    int saved = errno;
    gl_rearm_signalsafe();
    errno = saved;
}

// The stack the fault handlers run on. A fault that is a stack overflow
// leaves no room on the program's own stack for a handler's frame, so the
// kernel could not deliver the signal there and the process died of it
// (status 139, not 5); on a stack of its own the handler runs and ends the
// program with its status (SignalsDeathTest.StackOverflowReachesTheHandler).
// Ample for the handlers' few calls, the sanitizers' interceptors included,
// and far above the largest signal frame the processor's state needs.
constexpr size_t ALTSTACKBYTES = 256 * 1024;
alignas(64) static char altstack[ALTSTACKBYTES];

static void installaltstack() {
    stack_t ss;
    std::memset(&ss, 0, sizeof ss);
    ss.ss_sp = altstack;
    ss.ss_size = sizeof altstack;
    ss.ss_flags = 0;
    sigaltstack(&ss, nullptr);
}

void installsignals() {
    installaltstack();
    // Interrupt and terminate interrupt a blocking terminal read, so that the
    // reader can poll the flags; the rest restart.
    install(SIGINT, sigint_handler, false);
    install(SIGTERM, sigterm_handler, false);
    install(SIGALRM, backstop_handler, true);
    struct sigevent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGALRM;
    if (!backstoptimerok) backstoptimerok = timer_create(CLOCK_PROCESS_CPUTIME_ID, &ev, &backstoptimer) == 0;
    install(SIGTSTP, sigtstp_handler, true);
    install(SIGCONT, sigcont_handler, true);
    install(SIGSEGV, sigsegv_handler, true, true);
    install(SIGQUIT, fatal_handler, true);
    // a hangup that the caller ignores (nohup) stays ignored
    struct sigaction hup;
    if (sigaction(SIGHUP, nullptr, &hup) == 0 && hup.sa_handler != SIG_IGN) install(SIGHUP, fatal_handler, true);
    install(SIGABRT, fatal_handler, true);
    install(SIGBUS, fatal_handler, true, true);
    // a write past the file-size limit fails (EFBIG) as on a full disk, and
    // is reported by its writer: the signal's own action ended the session
    std::signal(SIGXFSZ, SIG_IGN);
}

// The interrupt dialogue is open: set and cleared by interruptdialogue.
static bool dialogueopen = false;

void interruptdialogue() {
    // An interrupt while the dialogue asks is folded into the question on
    // the screen: a second dialogue opened inside the first once answered
    // and left the first waiting with nothing shown, so that the next line
    // typed ("y1 = 1") answered "quit" (Terminal.ASecondInterruptJoinsTheQuestion).
    sigint_pending = 0;
    if (dialogueopen) return;
    struct openguard {
        openguard() { dialogueopen = true; }
        ~openguard() {
            dialogueopen = false;
            sigint_pending = 0;  // the interrupts that came while it asked
        }
    } open;
    int a = UIAlert(nullptr, "Do you really want to quit TAVO?", '*', "NO", 'y', "YES", 0, nullptr);
    // a quit that cuts a statement (or a do-file) short is no success, as
    // the terminate signal's is not (it ended a cut FOR loop with 0); at the
    // prompt the run ends as at the end of its input
    // (Signals.BatchQuitAnswerStatus)
    if (a == 0) ourexit(endstatus());
    a = UIAlert(nullptr, "Resume calculation or return to top level?", '*', "RESUME", 't', "TOP LEVEL", 0, nullptr);
    if (a == 0) throw abandonstmt{6};
    // what waited goes on where it was: the line being typed, or a question
    gl_redraw();
    UIAlertRedraw();
}

}  // namespace tavo
