// A W3C WebDriver session over HTTP: each command a request, its answer's value or its error.
// A command gets no answer after longer than the session's script timeout fails instead of
// holding the round.
const COMMAND_MS = 150000;

export class WebDriver {
  constructor(address) {
    this.address = address.replace(/\/$/, "");
    this.session = null;
  }

  async call(method, route, body) {
    const prefix = this.session ? `/session/${this.session}` : "";
    const answer = await fetch(this.address + (route.startsWith("/session") ? route : prefix + route), {
      method,
      headers: body ? { "Content-Type": "application/json; charset=utf-8" } : {},
      body: body ? JSON.stringify(body) : undefined,
      signal: AbortSignal.timeout(COMMAND_MS),
    });
    const text = await answer.text();
    const value = text ? JSON.parse(text).value : null;
    if (!answer.ok || (value && value.error)) {
      throw new Error(`${method} ${route}: ${value ? `${value.error}: ${value.message}` : answer.status}`);
    }
    return value;
  }

  async start(capabilities) {
    const value = await this.call("POST", "/session", { capabilities: { alwaysMatch: capabilities } });
    this.session = value.sessionId;
    return value.capabilities;
  }

  async end() {
    if (this.session) {
      await this.call("DELETE", "").catch(() => {});
      this.session = null;
    }
  }
}
