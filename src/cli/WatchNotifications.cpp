// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WatchNotifications.h"

#include "alerts/NotificationSnooze.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvex::cli {

namespace {

// More than any button name notify-send prints; what goes beyond is no answer of ours.
constexpr std::size_t kMaxAnswer = 64;

} // namespace

WatchNotifications::~WatchNotifications()
{
    for (Sent& sent : m_sent) {
        // Not yet waited for, so the process id is still its own.
        kill(sent.pid, SIGTERM);
        Close(sent);
        waitpid(sent.pid, nullptr, 0);
    }
}

void WatchNotifications::Notify(const AlarmChange& change)
{
    const std::string body = change.symbol + ": " + change.description;
    const std::string action =
        std::string("--action=") + NotificationSnooze::kActionName + "=" + NotificationSnooze::kActionText;
    std::array<const char*, 6> argv{"notify-send", "--app-name=Corvane", "Corvane alert",
                                    body.c_str(),  action.c_str(),       nullptr};
    std::array<int, 2> pipeEnds{-1, -1};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, "notify-send", &files, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return;
    }
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    if (m_sent.size() >= kMaxWaiting) {
        // The oldest waits no more: its answer, if any, is lost, and its process is collected with the others.
        for (Sent& sent : m_sent) {
            if (sent.out >= 0) {
                kill(sent.pid, SIGTERM);
                Close(sent);
                break;
            }
        }
    }
    m_sent.push_back(Sent{child, pipeEnds[0], change.symbol, {}});
}

bool WatchNotifications::ReadAnswer(Sent& sent)
{
    std::array<char, 256> buffer{};
    for (;;) {
        const ssize_t got = read(sent.out, buffer.data(), buffer.size());
        if (got > 0) {
            if (sent.answer.size() < kMaxAnswer) {
                sent.answer.append(buffer.data(), static_cast<std::size_t>(got));
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
}

void WatchNotifications::Close(Sent& sent)
{
    if (sent.out >= 0) {
        close(sent.out);
        sent.out = -1;
    }
}

std::vector<std::string> WatchNotifications::Snoozed()
{
    std::vector<std::string> snoozed;
    for (Sent& sent : m_sent) {
        if (sent.out >= 0 && ReadAnswer(sent)) {
            Close(sent);
            const std::string line = sent.answer.substr(0, sent.answer.find('\n'));
            if (line == NotificationSnooze::kActionName) {
                snoozed.push_back(sent.symbol);
            }
        }
    }
    std::erase_if(m_sent, [](const Sent& sent) { return sent.out < 0 && waitpid(sent.pid, nullptr, WNOHANG) != 0; });
    return snoozed;
}

} // namespace orvex::cli
