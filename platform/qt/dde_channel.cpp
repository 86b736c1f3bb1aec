// The DDE channel on a local socket. The serving side turns each
// connection into a hidden window that stands for the client: the serving
// window talks to it with the ordinary WM_DDE_ messages, and it turns them
// into lines on the socket. The client side is one blocking conversation.
//
// On the socket: "I <service>\t<topic>\n" initiates; "E <length>\n" and the
// command's bytes execute; "T\n" terminates. The server answers "A <status>\n"
// for acknowledgements, "N\n" when nobody took the initiate, "T\n" when it
// terminates.
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win/dde.h"

namespace platform::dde {
namespace {

constexpr const char* kClientClass = "VexaDdeClient";
// No line of the protocol is longer; a longer one ends the connection.
constexpr qint64 kMaxLine = 1024;
// Commands are short ("[open("path")]"); larger ones are refused.
constexpr qint64 kMaxCommand = 64 * 1024;

struct Connection {
  QPointer<QLocalSocket> socket;
  HWND server = nullptr;
  bool initiated = false;
  std::string buffer;
  std::vector<HGLOBAL> pending;  // commands not yet acknowledged
};

struct Server {
  int lock = -1;  // held while serving: one server per service and settings folder
  std::unique_ptr<QLocalServer> listener;
  HWND window = nullptr;
  std::map<HWND, Connection> connections;
};

Server& TheServer() {
  static Server server;
  return server;
}

void Write(Connection& c, const std::string& line) {
  if (c.socket) {
    c.socket->write(line.data(), static_cast<qint64>(line.size()));
    c.socket->flush();
  }
}

void Close(HWND proxy) {
  Server& server = TheServer();
  auto it = server.connections.find(proxy);
  if (it == server.connections.end()) return;
  for (HGLOBAL memory : it->second.pending) GlobalFree(memory);
  if (it->second.socket) {
    it->second.socket->disconnect();
    it->second.socket->disconnectFromServer();
    it->second.socket->deleteLater();
  }
  server.connections.erase(it);
  if (IsWindow(proxy)) DestroyWindow(proxy);
}

// The window that stands for a client: what the serving window sends it
// goes to the socket.
LRESULT ClientProc(HWND proxy, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = TheServer().connections.find(proxy);
  if (it == TheServer().connections.end()) return DefWindowProc(proxy, msg, wParam, lParam);
  Connection& c = it->second;
  switch (msg) {
    case WM_DDE_ACK:
      if (!c.initiated) {
        c.initiated = true;  // the answer to the initiate carries the atoms
        GlobalDeleteAtom(LOWORD(static_cast<uintptr_t>(lParam)));
        GlobalDeleteAtom(HIWORD(static_cast<uintptr_t>(lParam)));
        Write(c, "A 32768\n");
      } else {
        UINT_PTR status = 0, memory = 0;
        if (UnpackDDElParam(WM_DDE_ACK, lParam, &status, &memory)) {
          FreeDDElParam(WM_DDE_ACK, lParam);
          HGLOBAL command = reinterpret_cast<HGLOBAL>(memory);
          std::erase(c.pending, command);
          GlobalFree(command);
          Write(c, "A " + std::to_string(status & 0xFFFF) + "\n");
        }
      }
      return 0;
    case WM_DDE_TERMINATE:
      Write(c, "T\n");
      Close(proxy);
      return 0;
    default: return DefWindowProc(proxy, msg, wParam, lParam);
  }
}

void Initiate(HWND proxy, Connection& c, const std::string& names) {
  const size_t tab = names.find('\t');
  const std::string service = names.substr(0, tab);
  const std::string topic = tab == std::string::npos ? std::string() : names.substr(tab + 1);
  // The atoms live while the initiate is being answered.
  const ATOM application = GlobalAddAtom(service.c_str());
  const ATOM subject = GlobalAddAtom(topic.c_str());
  SendMessage(c.server, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(proxy), MAKELPARAM(application, subject));
  if (application) GlobalDeleteAtom(application);
  if (subject) GlobalDeleteAtom(subject);
  auto it = TheServer().connections.find(proxy);
  if (it != TheServer().connections.end() && !it->second.initiated) {
    Write(it->second, "N\n");
    Close(proxy);
  }
}

// Takes in what the client wrote; whole lines and commands only.
void Read(HWND proxy) {
  for (;;) {
    auto it = TheServer().connections.find(proxy);
    if (it == TheServer().connections.end()) return;
    Connection& c = it->second;
    if (c.socket) c.buffer += c.socket->readAll().toStdString();
    const size_t end = c.buffer.find('\n');
    if (end == std::string::npos) {
      if (static_cast<qint64>(c.buffer.size()) > kMaxLine + kMaxCommand) Close(proxy);
      return;
    }
    const std::string line = c.buffer.substr(0, end);
    if (line.size() < 1 || static_cast<qint64>(line.size()) > kMaxLine) return Close(proxy);
    const char kind = line[0];
    const std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    if (kind == 'I' && !c.initiated) {
      c.buffer.erase(0, end + 1);
      Initiate(proxy, c, rest);
    } else if (kind == 'E' && c.initiated) {
      char* stop = nullptr;
      const long long length = std::strtoll(rest.c_str(), &stop, 10);
      if (stop == rest.c_str() || length < 0 || length > kMaxCommand) return Close(proxy);
      if (c.buffer.size() < end + 1 + static_cast<size_t>(length)) return;  // the rest is still on its way
      const std::string text = c.buffer.substr(end + 1, static_cast<size_t>(length));
      c.buffer.erase(0, end + 1 + static_cast<size_t>(length));
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
      std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      c.pending.push_back(memory);
      PostMessage(c.server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(proxy), PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(memory)));
    } else if (kind == 'T' && c.initiated) {
      c.buffer.erase(0, end + 1);
      PostMessage(c.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(proxy), 0);
    } else {
      return Close(proxy);
    }
  }
}

void Accept() {
  Server& server = TheServer();
  static bool registered = false;
  if (!registered) {
    WNDCLASS wndClass;
    wndClass.lpfnWndProc = &ClientProc;
    wndClass.lpszClassName = kClientClass;
    registered = RegisterClass(&wndClass) != 0;
  }
  // Until a window serves, clients wait in the listener's queue.
  if (!server.window || !server.listener) return;
  while (QLocalSocket* socket = server.listener->nextPendingConnection()) {
    HWND proxy = CreateWindow(kClientClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!proxy || !IsWindow(server.window)) {
      socket->deleteLater();
      if (proxy) DestroyWindow(proxy);
      continue;
    }
    Connection& c = server.connections[proxy];
    c.socket = socket;
    c.server = server.window;
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [proxy] { Read(proxy); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [proxy] {
      // A client that went away without terminating: the server hears it.
      auto it = TheServer().connections.find(proxy);
      if (it == TheServer().connections.end()) return;
      if (it->second.initiated && IsWindow(it->second.server)) {
        PostMessage(it->second.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(proxy), 0);
      }
      it->second.socket = nullptr;
    });
    if (socket->bytesAvailable() > 0) Read(proxy);
  }
}

// Reads one answer line within the time allowed.
bool ReadLine(QLocalSocket& socket, std::string& line, int timeoutMs) {
  line.clear();
  for (;;) {
    char c = 0;
    while (socket.bytesAvailable() > 0 && socket.getChar(&c)) {
      if (c == '\n') return true;
      if (static_cast<qint64>(line.size()) > kMaxLine) return false;
      line += c;
    }
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
}

bool Send(QLocalSocket& socket, const std::string& bytes, int timeoutMs) {
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
}

}  // namespace

bool Serve(HWND window, const char* service, const char* settingsPath) {
  StopServing();
  const std::string path = SocketPath(service, settingsPath);
  if (path.empty() || (window && !IsWindow(window))) return false;
  // The lock decides between programs starting at the same time; whoever
  // holds it may take over a socket that a program which ended left behind.
  const int lock = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0 || IsServed(service, settingsPath)) {
    close(lock);
    return false;
  }
  Server& server = TheServer();
  auto listener = std::make_unique<QLocalServer>();
  listener->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(QString::fromStdString(path));
  if (!listener->listen(QString::fromStdString(path))) {
    close(lock);
    return false;
  }
  server.lock = lock;
  QObject::connect(listener.get(), &QLocalServer::newConnection, listener.get(), [] { Accept(); });
  server.listener = std::move(listener);
  server.window = window;
  return true;
}

void SetServingWindow(HWND window) {
  Server& server = TheServer();
  if (!server.listener || !IsWindow(window)) return;
  server.window = window;
  Accept();
}

void StopServing() {
  Server& server = TheServer();
  std::vector<HWND> proxies;
  for (const auto& [proxy, c] : server.connections) proxies.push_back(proxy);
  for (HWND proxy : proxies) Close(proxy);
  if (server.listener) server.listener->close();
  server.listener.reset();
  server.window = nullptr;
  if (server.lock >= 0) close(server.lock);
  server.lock = -1;
}

bool IsServed(const char* service, const char* settingsPath) {
  const std::string path = SocketPath(service, settingsPath);
  if (path.empty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  const bool served = socket.waitForConnected(1000);
  if (served) {
    // A visit that initiates nothing.
    Send(socket, "T\n", 1000);
    socket.disconnectFromServer();
  }
  return served;
}

bool Execute(const char* service, const char* topic, const char* settingsPath, const std::vector<std::string>& commands,
             int timeoutMs) {
  const std::string path = SocketPath(service, settingsPath);
  if (path.empty() || !service || !topic) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(path));
  if (!socket.waitForConnected(timeoutMs)) return false;
  std::string line;
  if (!Send(socket, std::string("I ") + service + "\t" + topic + "\n", timeoutMs) || !ReadLine(socket, line, timeoutMs) ||
      line.rfind("A ", 0) != 0) {
    return false;
  }
  bool all = true;
  for (const std::string& command : commands) {
    if (!Send(socket, "E " + std::to_string(command.size()) + "\n" + command, timeoutMs) ||
        !ReadLine(socket, line, timeoutMs) || line.rfind("A ", 0) != 0) {
      return false;
    }
    all = all && (std::strtoul(line.c_str() + 2, nullptr, 10) & kDdeAckPositive) != 0;
  }
  Send(socket, "T\n", timeoutMs);
  ReadLine(socket, line, timeoutMs);  // the server's terminate
  socket.disconnectFromServer();
  return all;
}

}  // namespace platform::dde
