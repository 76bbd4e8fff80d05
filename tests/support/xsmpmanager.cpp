// A minimal X session manager for tests, speaking XSMP through libSM and libICE as a desktop's
// own manager does. It listens on a local ICE socket and prints the SESSION_MANAGER value for
// its clients as its first line. It registers every client that connects and asks it for the
// first save, as managers do with a new client; a save that is no log-out is completed with
// SaveComplete. Then it sends what it is told, one command a line on its standard input:
//   save     SaveYourself: save both, no shutdown, the client may interact ("save session")
//   logout   SaveYourself: save both, shutdown, the client may interact (the log-out's query)
//   cancel   ShutdownCancelled
//   die      Die
// Everything the clients say comes out on standard output, one line each:
//   registered, save-done success=N, interact-request, interact-done [cancel-shutdown],
//   phase2-request, save-request, property NAME[=CARD8], close-connection,
//   connection-lost (gone without a CloseConnection), error ice.
// It ends when its input ends or it is told to terminate, taking its socket away.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t terminated = 0;
void onTerminate(int) { terminated = 1; }

std::vector<IceConn> connections;
std::vector<SmsConn> clients;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void forget(SmsConn client) {
    for (auto it = clients.begin(); it != clients.end(); ++it)
        if (*it == client) {
            clients.erase(it);
            return;
        }
}

// A local socket is this user's own; nothing arrives over the network.
Bool localOnly(char* hostName) { return std::strncmp(hostName, "local/", 6) == 0 ? True : False; }

// The defaults end the whole process on a broken connection; a client going away is news.
void onIceIoError(IceConn) {}
void onIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) { say("error ice"); }

Status onRegister(SmsConn client, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(client);
    if (!id) return 0;
    SmsRegisterClientReply(client, id);
    std::free(id);
    say("registered");
    // A new client is asked to save at once, so the manager learns how to restart it.
    SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void onInteractRequest(SmsConn client, SmPointer, int) {
    say("interact-request");
    SmsInteract(client);
}
void onInteractDone(SmsConn, SmPointer, Bool cancelShutdown) {
    say(cancelShutdown ? "interact-done cancel-shutdown" : "interact-done");
}
void onSaveRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) { say("save-request"); }
void onPhase2Request(SmsConn client, SmPointer) {
    say("phase2-request");
    SmsSaveYourselfPhase2(client);
}
// Whether the save under way is a log-out's: that one ends in Die or ShutdownCancelled.
bool loggingOut = false;

void onSaveDone(SmsConn client, SmPointer, Bool success) {
    say(std::string("save-done success=") + (success ? "1" : "0"));
    // With a single client, its answer completes the save.
    if (!loggingOut) SmsSaveComplete(client);
}

void onCloseConnection(SmsConn client, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    say("close-connection");
    forget(client);
    SmsCleanUp(client);
}

void onSetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        std::string line = std::string("property ") + properties[i]->name;
        if (std::strcmp(properties[i]->type, SmCARD8) == 0 && properties[i]->num_vals == 1)
            line += "=" + std::to_string(*static_cast<unsigned char*>(properties[i]->vals[0].value));
        say(line);
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}
void onDeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
void onGetProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }

Status onNewClient(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    clients.push_back(client);
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = onRegister;
    callbacks->interact_request.callback = onInteractRequest;
    callbacks->interact_done.callback = onInteractDone;
    callbacks->save_yourself_request.callback = onSaveRequest;
    callbacks->save_yourself_phase2_request.callback = onPhase2Request;
    callbacks->save_yourself_done.callback = onSaveDone;
    callbacks->close_connection.callback = onCloseConnection;
    callbacks->set_properties.callback = onSetProperties;
    callbacks->delete_properties.callback = onDeleteProperties;
    callbacks->get_properties.callback = onGetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

void command(const std::string& line) {
    if (line == "save" || line == "logout") loggingOut = line == "logout";
    for (SmsConn client : clients) {
        if (line == "save")
            SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleAny, False);
        else if (line == "logout")
            SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
        else if (line == "cancel")
            SmsShutdownCancelled(client);
        else if (line == "die")
            SmsDie(client);
    }
    for (IceConn connection : connections) IceFlush(connection);
}

void accept(IceListenObj listener) {
    IceAcceptStatus status;
    IceConn connection = IceAcceptConnection(listener, &status);
    if (connection && status == IceAcceptSuccess) connections.push_back(connection);
}

// Returns false once the connection has gone.
bool serve(IceConn connection) {
    switch (IceProcessMessages(connection, nullptr, nullptr)) {
    case IceProcessMessagesSuccess: return true;
    case IceProcessMessagesIOError:
        // After a CloseConnection the client is gone already; otherwise it left without one.
        for (SmsConn client : std::vector<SmsConn>(clients))
            if (SmsGetIceConnection(client) == connection) {
                say("connection-lost");
                forget(client);
                SmsCleanUp(client);
            }
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
        return false;
    case IceProcessMessagesConnectionClosed: return false;
    }
    return true;
}

}  // namespace

int main() {
    struct sigaction terminate = {};
    terminate.sa_handler = onTerminate;  // no restart: the wait below returns to look at the flag
    sigaction(SIGTERM, &terminate, nullptr);
    sigaction(SIGINT, &terminate, nullptr);
    char error[256] = "";
    IceSetIOErrorHandler(onIceIoError);
    IceSetErrorHandler(onIceError);
    if (!SmsInitialize("quenlith-tests", "1.0", onNewClient, nullptr, localOnly, sizeof error, error)) {
        std::fprintf(stderr, "xsmpmanager: %s\n", error);
        return 1;
    }
    int listenerCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "xsmpmanager: %s\n", error);
        return 1;
    }
    std::string address;
    for (int i = 0; i < listenerCount; ++i) {
        IceSetHostBasedAuthProc(listeners[i], localOnly);
        char* id = IceGetListenConnectionString(listeners[i]);
        if (localOnly(id) && address.empty()) address = id;
        std::free(id);
    }
    if (address.empty()) {
        std::fprintf(stderr, "xsmpmanager: no local socket to listen on\n");
        IceFreeListenObjs(listenerCount, listeners);
        return 1;
    }
    say(address);

    std::string input;
    while (!terminated) {
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < listenerCount; ++i) watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections) watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) continue;

        if (watched[0].revents) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) break;
            input.append(buffer, size_t(got));
            for (size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1))
                command(input.substr(0, end));
        }
        std::vector<IceConn> still;
        for (size_t i = 0; i < connections.size(); ++i) {
            const bool ready = watched[1 + listenerCount + i].revents != 0;
            if (!ready || serve(connections[i])) still.push_back(connections[i]);
        }
        connections = still;
        for (int i = 0; i < listenerCount; ++i)
            if (watched[1 + i].revents) accept(listeners[i]);
    }
    IceFreeListenObjs(listenerCount, listeners);
    return 0;
}
