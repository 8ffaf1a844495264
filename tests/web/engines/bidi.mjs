// A WebDriver BiDi connection: commands with their answers, and the events the session
// subscribed to.
import WebSocket from "ws";

export class Bidi {
  static async connect(url) {
    const bidi = new Bidi();
    bidi.socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      bidi.socket.once("open", resolve);
      bidi.socket.once("error", reject);
    });
    bidi.socket.on("message", (data) => bidi.receive(JSON.parse(String(data))));
    bidi.socket.on("close", () => {
      for (const { reject } of bidi.pending.values()) {
        reject(new Error("the browser closed its connection"));
      }
      bidi.pending.clear();
    });
    return bidi;
  }

  constructor() {
    this.next = 0;
    this.pending = new Map();
    this.listeners = new Map();
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.type === "error") {
        reject(new Error(`${method}: ${message.error}: ${message.message}`));
      } else {
        resolve(message.result);
      }
    } else if (message.type === "event") {
      for (const listener of this.listeners.get(message.method) || []) {
        listener(message.params);
      }
    }
  }

  send(method, params = {}) {
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  on(method, listener) {
    this.listeners.set(method, [...(this.listeners.get(method) || []), listener]);
  }

  close() {
    this.socket.close();
  }
}
