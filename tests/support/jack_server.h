// A jackd with the dummy driver under a server name of its own, for the tests of one process:
// JACK clients made after it (RtMidi's too) reach it through JACK_DEFAULT_SERVER. A test may
// stop it and start it again under the same name, as a user restarts a JACK server.
#pragma once

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace tunemate::testing {

class JackServer {
  public:
    explicit JackServer(const std::string& prefix)
        : name_(prefix + "-" + std::to_string(::getpid())) {
        if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) oldName_ = old;
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        jack_set_error_function(Quiet);
        jack_set_info_function(Quiet);
        start();
    }
    ~JackServer() {
        stop();
        if (oldName_.empty()) {
            ::unsetenv("JACK_DEFAULT_SERVER");
        } else {
            ::setenv("JACK_DEFAULT_SERVER", oldName_.c_str(), 1);
        }
    }
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // Waits up to 10 s until a client can connect; false when the server did not come up.
    bool ready() const {
        using namespace std::chrono_literals;
        if (pid_ <= 0) return false;
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) != 0) return false;  // it died
            jack_status_t status;
            if (jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status)) {
                jack_client_close(probe);
                return true;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // Starts the server (again); ready() tells when it is up.
    void start() {
        if (pid_ > 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execlp("jackd", "jackd", "--no-realtime", "-n", name_.c_str(), "-d", "dummy", "-r",
                     "48000", "-p", "128", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Stops the server and waits until it is gone.
    void stop() {
        using namespace std::chrono_literals;
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(100ms);
        }
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

  private:
    static void Quiet(const char*) {}

    std::string name_, oldName_;
    pid_t pid_ = -1;
};

}  // namespace tunemate::testing
