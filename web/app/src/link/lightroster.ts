// SPDX-License-Identifier: GPL-3.0-or-later
// The granted ports, in the order the browser gives them, and what each
// answered to its last probe, kept as the desktop's device monitor keeps its
// attached lights: the editor's light is the first port that answered, so a
// port that does not answer (a light switched off, another device) never
// hides one that does.

export class LightRoster<Port> {
  // null: not probed yet.
  private entries: { port: Port; answered: boolean | null }[] = [];

  get size(): number {
    return this.entries.length;
  }

  has(port: Port): boolean {
    return this.entries.some((e) => e.port === port);
  }

  // Adds a port at the end; false when it is known already.
  add(port: Port): boolean {
    if (this.has(port))
      return false;
    this.entries.push({ port, answered: null });
    return true;
  }

  // A port that went away forgets what it answered: whatever comes there next is new.
  remove(port: Port): void {
    this.entries = this.entries.filter((e) => e.port !== port);
  }

  recordProbe(port: Port, answered: boolean): void {
    const entry = this.entries.find((e) => e.port === port);
    if (entry)
      entry.answered = answered;
  }

  // What the next check probes, in order: a port never probed always; one
  // that did not answer only while no light answers. A light that answered
  // is not asked again while it stays.
  toProbe(): Port[] {
    const lightFound = this.light() !== null;
    return this.entries.filter((e) => e.answered === null || (e.answered === false && !lightFound)).map((e) => e.port);
  }

  answering(): Port[] {
    return this.entries.filter((e) => e.answered === true).map((e) => e.port);
  }

  // The editor's light: the first port that answered.
  light(): Port | null {
    return this.answering()[0] ?? null;
  }

  // Where a command goes: the light, or while none answers the first port,
  // so the command says what it found there.
  commandPort(): Port | null {
    return this.light() ?? this.entries[0]?.port ?? null;
  }

  // Every granted port, for the transfer to all lights.
  ports(): Port[] {
    return this.entries.map((e) => e.port);
  }

  // The transfer to all lights is offered while more than one light answers.
  allLightsOffered(): boolean {
    return this.answering().length > 1;
  }
}
