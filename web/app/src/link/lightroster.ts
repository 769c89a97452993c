// SPDX-License-Identifier: GPL-3.0-or-later
// The granted ports, in the order the browser gives them, kept by the core's
// LightRoster (the desktop's device monitor keeps its attached lights in the
// same class): which port is the light, which a check probes, where a
// command goes. This only gives each port a name the core can hold.

import type { Core, LightRoster as CoreRoster } from '../core.js';

export class LightRoster<Port> {
  private readonly roster: CoreRoster;
  private readonly named = new Map<string, Port>();
  private nextName = 1;

  constructor(core: Core) {
    this.roster = new core.LightRoster();
  }

  get size(): number {
    return this.roster.size();
  }

  has(port: Port): boolean {
    return this.nameOf(port) !== undefined;
  }

  // Adds a port at the end; false when it is known already.
  add(port: Port): boolean {
    if (this.has(port))
      return false;
    const name = String(this.nextName++);
    this.named.set(name, port);
    return this.roster.add(name);
  }

  remove(port: Port): void {
    const name = this.nameOf(port);
    if (name === undefined)
      return;
    this.roster.remove(name);
    this.named.delete(name);
  }

  recordProbe(port: Port, answered: boolean): void {
    const name = this.nameOf(port);
    if (name !== undefined)
      this.roster.probed(name, answered);
  }

  toProbe(): Port[] {
    return this.portsOf(this.roster.toProbe());
  }

  answering(): Port[] {
    return this.portsOf(this.roster.answering());
  }

  light(): Port | null {
    return this.portOf(this.roster.light());
  }

  commandPort(): Port | null {
    return this.portOf(this.roster.commandPort());
  }

  ports(): Port[] {
    return this.portsOf(this.roster.ports());
  }

  allLightsOffered(): boolean {
    return this.roster.allLightsOffered();
  }

  private nameOf(port: Port): string | undefined {
    for (const [name, known] of this.named) {
      if (known === port)
        return name;
    }
    return undefined;
  }

  private portOf(name: string | null): Port | null {
    return name === null ? null : this.named.get(name) ?? null;
  }

  private portsOf(names: string[]): Port[] {
    return names.map((name) => this.named.get(name)!);
  }
}
