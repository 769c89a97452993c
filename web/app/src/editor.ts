// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window on the page: palette, step strip with markers and time
// spinners, sensor controls A, B and C, the transfer and report strip. It
// draws the core's state and turns every gesture (a pointer drag with mouse
// or touch, click-to-place, the keyboard, a popup) into one document edit.

import type { Core, ProgramLimits, ProgramState } from './core.js';
import { askRepeatCount, element, popupMenu } from './dialogs.js';
import type { ProgramDocument } from './document.js';
import { language, tr } from './i18n.js';
import { keyAction, type Control, type KeyAction } from './keymap.js';
import {
  colorWord, controlName, controlWords, decimalSeparator, ledArt, markerTip, sensorArt, sensorWord, tileWord,
} from './words.js';

type Target = { kind: 'step' | 'marker' | 'slot'; index: number };

function art(name: string): string {
  return `art/${name}.svg`;
}

function setOrRemove(el: HTMLElement, attribute: string, value: string): void {
  if (value)
    el.setAttribute(attribute, value);
  else
    el.removeAttribute(attribute);
}

function picture(name: string, alt = ''): HTMLImageElement {
  const img = element('img', { src: art(name), alt, draggable: false });
  img.setAttribute('aria-hidden', 'true');
  return img;
}

export class EditorView {
  readonly root: HTMLElement;
  private state: ProgramState;
  private readonly limits: ProgramLimits;
  private carried: string | null = null;  // the tile picked up for click-to-place
  private readonly paletteTiles: HTMLButtonElement[] = [];
  private readonly sensorTiles: HTMLButtonElement[] = [];
  private readonly steps: HTMLButtonElement[] = [];
  private readonly markers: HTMLButtonElement[] = [];
  private readonly times: HTMLElement[] = [];
  private readonly slots: HTMLButtonElement[] = [];
  private soundPanel!: HTMLElement;
  private infraredPanel!: HTMLElement;
  private soundSwitch: HTMLButtonElement[] = [];
  private infraredSwitch: HTMLButtonElement[] = [];
  private lightSlider!: HTMLInputElement;
  private soundSlider!: HTMLInputElement;
  private playingStep = -1;
  // What each control's spoken words were last made of (see speak).
  private readonly spoken = new Map<HTMLElement, string>();
  readonly transferStrip: HTMLElement;
  readonly sendIcon: HTMLButtonElement;
  readonly reportIcon: HTMLButtonElement;
  readonly transferText: HTMLElement;

  constructor(private readonly core: Core, private readonly doc: ProgramDocument) {
    this.state = doc.program.state();
    this.limits = core.limits();
    this.root = element('main', { id: 'editor' });
    const palette = this.buildPalette();
    const strip = this.buildStrip();
    const sensors = this.buildSensors();
    this.sendIcon = this.iconButton('icon-send', tr('ControlWords', 'Data transfer'), 'send');
    this.transferText = element('span', { className: 'transferText' }, tr('TransferStrip', 'Connect the main body to your PC'));
    const warning = picture('icon-warning');
    warning.className = 'warning';
    this.transferStrip = element('section', { className: 'region transfer absent' },
      element('h3', {}, tr('TransferStrip', 'Data transfer')), this.sendIcon, warning, this.transferText);
    this.transferStrip.setAttribute('aria-label', tr('ControlWords', 'Data transfer'));
    this.reportIcon = this.iconButton('icon-report', tr('ControlWords', 'Text display & report'), 'report');
    const report = element('section', { className: 'region report' },
      element('h3', {}, tr('ReportStrip', 'Text display & report')), this.reportIcon);
    report.setAttribute('aria-label', tr('ControlWords', 'Text display & report'));
    const bottom = element('div', { className: 'bottom' }, sensors, this.transferStrip, report);
    this.root.append(palette, strip, bottom);
    this.installKeyboard();
    doc.onChange(() => this.render());
    this.render();
  }

  // ---- Building -----------------------------------------------------------------

  private region(label: string, className: string, ...children: (Node | string)[]): HTMLElement {
    const section = element('section', { className: `region ${className}` }, ...children);
    section.setAttribute('aria-label', label);
    return section;
  }

  private iconButton(artName: string, name: string, id: string): HTMLButtonElement {
    const button = element('button', { type: 'button', className: 'icon', id }, picture(artName));
    button.setAttribute('aria-label', name);
    return button;
  }

  private tileButton(key: string, artName: string, name: string, group: string): HTMLButtonElement {
    const button = element('button', { type: 'button', className: 'tile' }, picture(artName));
    button.setAttribute('aria-label', name);
    button.dataset.tile = key;
    button.dataset.group = group;
    button.title = name;
    this.installPaletteGestures(button);
    return button;
  }

  private buildPalette(): HTMLElement {
    const colours = element('div', { className: 'row' });
    for (let i = 0; i < 8; i++) {
      const tile = this.tileButton(`led:${i}`, `led-${ledArt[i]}`, colorWord(i), 'palette');
      this.paletteTiles.push(tile);
      colours.append(tile);
    }
    const repeats = element('div', { className: 'row' });
    for (const [i, name] of [[8, 'marker-start-tile'], [9, 'marker-end-tile']] as const) {
      const tile = this.tileButton(`led:${i}`, name, tileWord(`led:${i}`), 'palette');
      this.paletteTiles.push(tile);
      repeats.append(tile);
    }
    return this.region(tr('ControlWords', 'Palette'), 'palette',
      element('div', { className: 'group' }, element('h3', {}, tr('Palette', 'L E D Color')), colours),
      element('div', { className: 'group' }, element('h3', {}, tr('Palette', 'Repeat setting')), repeats));
  }

  private buildStrip(): HTMLElement {
    const columns = element('div', { className: 'columns' });
    for (let i = 0; i < this.limits.steps; i++) {
      const marker = element('button', { type: 'button', className: 'marker' });
      marker.dataset.group = 'markers';
      marker.title = tr('StepStrip', 'Drop a repeat marker here');
      this.installTarget(marker, { kind: 'marker', index: i });
      marker.addEventListener('dblclick', () => void this.askCount(i));
      marker.setAttribute('aria-label', controlName({ kind: 'marker', index: i }));
      const step = element('button', { type: 'button', className: 'step' }, picture('step-blank'));
      step.setAttribute('aria-label', controlName({ kind: 'step', index: i }));
      step.dataset.group = 'steps';
      step.title = tr('StepStrip', 'Drop a color here');
      this.installTarget(step, { kind: 'step', index: i });
      const time = this.buildTimeSpinner(i);
      const number = element('span', { className: 'number' }, String(i + 1));
      number.setAttribute('aria-hidden', 'true');
      columns.append(element('div', { className: 'column' }, element('div', { className: 'head' }, marker, number),
        step, time));
      this.markers.push(marker);
      this.steps.push(step);
      this.times.push(time);
    }
    const labels = element('div', { className: 'labels' },
      element('span', {}, tr('StepStrip', 'Repeat/Order').replace('/', '/\u200b')),
      element('span', {}, picture('icon-led'), tr('StepStrip', 'Light color')),
      element('span', {}, tr('StepStrip', 'Time')));
    labels.setAttribute('aria-hidden', 'true');
    return this.region(tr('ControlWords', 'Program control'), 'strip',
      element('h3', {}, tr('StepStrip', 'Program control')), element('div', { className: 'stripBody' }, labels, columns));
  }

  private buildTimeSpinner(step: number): HTMLElement {
    const spinner = element('div', { className: 'time', tabIndex: -1 });
    spinner.setAttribute('role', 'spinbutton');
    spinner.setAttribute('aria-label', controlName({ kind: 'time', index: step }));
    spinner.setAttribute('aria-valuemin', String(this.limits.timeMin));
    spinner.setAttribute('aria-valuemax', String(this.limits.timeMax));
    spinner.dataset.group = 'times';
    const text = element('span', { className: 'value' });
    const up = element('span', { className: 'up' }, '\u25b2');
    const down = element('span', { className: 'down' }, '\u25bc');
    up.setAttribute('aria-hidden', 'true');
    down.setAttribute('aria-hidden', 'true');
    up.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.stepTime(step, +1);
    });
    down.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.stepTime(step, -1);
    });
    // Its keys are the key map's, as every control's (onKey).
    spinner.append(text, element('span', { className: 'arrows' }, up, down));
    return spinner;
  }

  private stepTime(step: number, by: number): void {
    this.setTime(step, this.core.spinTime(this.state.steps[step].time, by));
  }

  private setTime(step: number, position: number): void {
    if (!this.state.steps[step].timeEnabled)
      return;
    // The core keeps the spinner in its range and settles where it lands.
    this.doc.edit('setTimeCode', { at: step, value: this.core.spinTime(position, 0) });
  }

  private buildSensors(): HTMLElement {
    const tiles = element('div', { className: 'row' });
    ['a', 'b', 'c', 'd'].forEach((letter, i) => {
      const tile = this.tileButton(`ledA:${i}`, sensorArt[letter], sensorWord(letter), 'sensorTiles');
      this.sensorTiles.push(tile);
      tiles.append(tile);
    });
    const conditions = element('div', { className: 'conditions' });
    for (let c = 0; c < 2; c++) {
      const row = element('div', { className: 'condition' }, element('span', {}, tr('LightSensorPanel', `Condition ${c + 1}`)));
      for (let k = 0; k < 2; k++) {
        const index = c * 2 + k;
        const slot = element('button', { type: 'button', className: 'slot' });
        slot.setAttribute('aria-label', controlName({ kind: 'slot', index }));
        slot.dataset.group = 'slots';
        this.installTarget(slot, { kind: 'slot', index });
        this.slots.push(slot);
        row.append(slot);
      }
      conditions.append(row);
    }
    const { lightThresholdMin, lightThresholdMax, soundThresholdMin, soundThresholdMax } = this.limits;
    this.lightSlider = this.slider(lightThresholdMin, lightThresholdMax, tr('ControlWords', 'Light sensor threshold'), true);
    this.lightSlider.addEventListener('input', () => {
      const value = Number(this.lightSlider.value);
      this.doc.edit('setLightThreshold', { value });
    });
    const a = this.region(tr('ControlWords', 'Sensor control A'), 'sensorA',
      element('h3', {}, tr('LightSensorPanel', 'Sensor control A')),
      element('div', { className: 'sensorBody' }, tiles, conditions,
        element('label', { className: 'threshold' }, tr('LightSensorPanel', 'Threshold'), this.lightSlider)));

    this.soundSwitch = this.switchPair(true);
    this.soundSlider = this.slider(soundThresholdMin, soundThresholdMax, tr('ControlWords', 'Sound sensor threshold'), false);
    this.soundSlider.addEventListener('input', () => {
      const value = Number(this.soundSlider.value);
      this.doc.edit('setSoundThreshold', { value });
    });
    this.soundPanel = this.region(tr('ControlWords', 'Sensor control B'), 'sensorB',
      element('h3', {}, tr('SensorSwitchPanel', 'Sensor control B')),
      element('span', {}, tr('SensorSwitchPanel', 'Sound sensor')),
      element('div', { className: 'switches' }, ...this.soundSwitch),
      element('label', { className: 'threshold' }, tr('SensorSwitchPanel', 'Threshold'), this.soundSlider));
    this.infraredSwitch = this.switchPair(false);
    this.infraredPanel = this.region(tr('ControlWords', 'Sensor control C'), 'sensorC',
      element('h3', {}, tr('SensorSwitchPanel', 'Sensor control C')),
      element('span', {}, tr('SensorSwitchPanel', 'Infrared sensor')),
      element('div', { className: 'switches' }, ...this.infraredSwitch));
    return element('div', { className: 'sensors' }, a, this.soundPanel, this.infraredPanel);
  }

  private slider(min: number, max: number, name: string, vertical: boolean): HTMLInputElement {
    const slider = element('input', { type: 'range', min: String(min), max: String(max), step: '1',
      className: vertical ? 'vertical' : 'horizontal' });
    slider.setAttribute('aria-label', name);
    slider.dataset.group = 'sliders';
    return slider;
  }

  private switchPair(sound: boolean): HTMLButtonElement[] {
    return [true, false].map((on) => {
      const name = sound ? (on ? 'Sound sensor ON' : 'Sound sensor OFF') : (on ? 'Infrared sensor ON' : 'Infrared sensor OFF');
      const button = element('button', { type: 'button', className: 'switch' }, picture(on ? 'button-on' : 'button-off'));
      button.setAttribute('aria-label', tr('ControlWords', name));
      button.dataset.group = 'switches';
      button.addEventListener('click', () => {
        this.doc.edit(sound ? 'clickSound' : 'clickInfrared', { on });
      });
      return button;
    });
  }

  // ---- Drawing ------------------------------------------------------------------

  render(): void {
    this.state = this.doc.program.state();
    const decimal = decimalSeparator();
    this.state.steps.forEach((s, i) => {
      const step = this.steps[i];
      const img = step.firstElementChild as HTMLImageElement;
      const want = art(s.color < 0 ? 'step-blank' : `step-${ledArt[s.color]}`);
      if (img.getAttribute('src') !== want)
        img.setAttribute('src', want);
      step.classList.toggle('playing', i === this.playingStep);

      const marker = this.markers[i];
      marker.className = `marker look-${s.look}${s.unpaired ? ' unpaired' : ''}`;
      const icon = s.look === 'start' ? 'marker-start-icon' : s.look === 'end' ? 'marker-end-icon' : '';
      const shown = marker.firstElementChild as HTMLImageElement | null;
      if (!icon)
        marker.replaceChildren();
      else if (!shown || shown.getAttribute('src') !== art(icon))
        marker.replaceChildren(picture(icon));

      const time = this.times[i];
      const text = this.core.isTimeOn(s.time) ? tr('TimeSpinner', 'on') : this.core.timeText(s.time, decimal);
      (time.firstElementChild as HTMLElement).textContent = text;
      time.setAttribute('aria-valuenow', String(Math.max(0, s.time)));
      time.setAttribute('aria-disabled', String(!s.timeEnabled));
      time.classList.toggle('disabled', !s.timeEnabled);
    });
    const sensors = this.state.sensors;
    this.slots.forEach((slot, i) => {
      const letter = sensors.slots[i];
      const name = letter ? sensorArt[letter] : i % 2 === 0 ? 'placeholder-sensor' : 'placeholder-response';
      const img = slot.firstElementChild as HTMLImageElement | null;
      if (!img || img.getAttribute('src') !== art(name))
        slot.replaceChildren(picture(name));
    });
    this.lightSlider.value = String(sensors.lightThreshold);
    this.soundSlider.value = String(sensors.soundThreshold);
    this.soundPanel.hidden = !sensors.soundShown;
    this.infraredPanel.hidden = !sensors.infraredShown;
    this.drawSwitch(this.soundSwitch, sensors.soundOn);
    this.drawSwitch(this.infraredSwitch, sensors.infraredOn);
    for (const tile of [...this.paletteTiles, ...this.sensorTiles])
      tile.setAttribute('aria-pressed', String(tile.dataset.tile === this.carried));
    // The first time once the editor is on screen and takes input; after
    // that with each change, for the controls whose words can have changed.
    if (this.spoken.size === 0)
      requestAnimationFrame(() => this.speak(decimalSeparator()));
    else
      this.speak(decimal);
  }

  // What a screen reader hears for every control, in the core's words (as
  // the desktop's accessibility says them): the name, the description, and
  // for a spin button or slider its value. A control is asked again only
  // when what its words are made of changed.
  private speak(decimal: string): void {
    const controls: [Control['kind'], HTMLElement[]][] = [
      ['paletteTile', this.paletteTiles], ['sensorTile', this.sensorTiles], ['step', this.steps],
      ['marker', this.markers], ['time', this.times], ['slot', this.slots],
      ['slider', [this.soundSlider, this.lightSlider]],
    ];
    for (const [kind, elements] of controls) {
      elements.forEach((el, index) => {
        const made = `${language()}|${decimal}|${this.wordsMadeOf(kind, index)}`;
        if (this.spoken.get(el) === made)
          return;
        this.spoken.set(el, made);
        const heard = controlWords(this.doc.program, { kind, index }, decimal, this.carried);
        if (kind === 'marker')
          el.title = markerTip(this.state.steps[index]);
        el.setAttribute('aria-label', heard.name);
        setOrRemove(el, 'aria-description', heard.description);
        if (kind === 'time' || kind === 'slider')
          setOrRemove(el, 'aria-valuetext', heard.value || heard.description);
      });
    }
  }

  // What a control's words depend on, from the program's state.
  private wordsMadeOf(kind: Control['kind'], index: number): string {
    const step = this.state.steps[index];
    const sensors = this.state.sensors;
    switch (kind) {
    case 'step': return `${step.color} ${step.time}`;
    case 'marker': return `${step.marker} ${step.unpaired}`;
    case 'time': return `${step.time} ${step.timeEnabled}`;
    case 'slot': return sensors.slots[index];
    case 'slider': return String(index === 0 ? sensors.soundThreshold : sensors.lightThreshold);
    default: return this.carried ?? '';
    }
  }

  private drawSwitch(pair: HTMLButtonElement[], on: boolean): void {
    const [onButton, offButton] = pair;
    (onButton.firstElementChild as HTMLImageElement).src = art(on ? 'button-on-down' : 'button-on');
    (offButton.firstElementChild as HTMLImageElement).src = art(on ? 'button-off' : 'button-off-down');
    onButton.setAttribute('aria-pressed', String(on));
    offButton.setAttribute('aria-pressed', String(!on));
  }

  // The preview's ring on the strip; -1 takes it away.
  showPlaying(step: number): void {
    this.playingStep = step;
    this.steps.forEach((s, i) => s.classList.toggle('playing', i === step));
  }

  // ---- Gestures -----------------------------------------------------------------

  drop(key: string, target: Target): void {
    const { kind, index } = target;
    const name = kind === 'step' ? 'placeColor' : kind === 'marker' ? 'placeMarker' : 'placeSensorTile';
    this.doc.edit(name, { at: index, tile: key });
  }

  press(target: Target): void {
    const { kind, index } = target;
    this.doc.edit(kind === 'step' ? 'pressStep' : kind === 'marker' ? 'pressMarkerPanel' : 'pressSensorSlot', { at: index });
  }

  clear(target: Target): void {
    const { kind, index } = target;
    this.doc.edit(kind === 'step' ? 'clearStep' : kind === 'marker' ? 'removeMarker' : 'clearSensorPair', { at: index });
  }

  async openPopup(target: Target, x: number, y: number): Promise<void> {
    if (target.kind === 'step') {
      const chosen = await popupMenu([tr('MainWindow', '&Delete'), tr('MainWindow', 'Delete a column'),
        tr('MainWindow', 'Add a column')], x, y);
      const i = target.index;
      if (chosen === 0)
        this.clear(target);
      else if (chosen === 1)
        this.doc.edit('deleteColumn', { at: i });
      else if (chosen === 2)
        this.doc.edit('insertColumn', { at: i });
    } else {
      if (await popupMenu([tr('MainWindow', '&Delete')], x, y) === 0)
        this.clear(target);
    }
    this.press(target);
  }

  async askCount(column: number): Promise<void> {
    const chosen = this.doc.program.hasRepeatCount(column)
      ? await askRepeatCount(this.core, this.state.steps[column].marker) : '';
    this.doc.edit('setRepeatCount', { at: column, chosen });
  }

  private pickUp(key: string | null): void {
    this.carried = key;
    this.root.classList.toggle('carrying', key !== null);
    this.render();
  }

  private installPaletteGestures(tile: HTMLButtonElement): void {
    tile.style.touchAction = 'none';
    tile.addEventListener('pointerdown', (down) => {
      if (down.button !== 0)
        return;
      down.preventDefault();
      tile.focus();
      tile.setPointerCapture(down.pointerId);
      const key = tile.dataset.tile!;
      let ghost: HTMLImageElement | null = null;
      const move = (e: PointerEvent) => {
        if (!ghost && Math.hypot(e.clientX - down.clientX, e.clientY - down.clientY) < 5)
          return;
        if (!ghost) {
          ghost = element('img', { className: 'ghost', src: (tile.firstElementChild as HTMLImageElement).src });
          ghost.setAttribute('aria-hidden', 'true');
          document.body.append(ghost);
        }
        ghost.style.left = `${e.clientX - 20}px`;
        ghost.style.top = `${e.clientY - 20}px`;
        this.highlightTargetAt(e.clientX, e.clientY);
      };
      const up = (e: PointerEvent) => {
        tile.removeEventListener('pointermove', move);
        tile.removeEventListener('pointerup', up);
        tile.removeEventListener('pointercancel', cancel);
        this.highlightTargetAt(-1, -1);
        if (ghost) {
          ghost.remove();
          const target = this.targetAt(e.clientX, e.clientY);
          if (target)
            this.drop(key, target);
        } else {
          this.pickUp(this.carried === key ? null : key);
        }
      };
      const cancel = () => {
        ghost?.remove();
        tile.removeEventListener('pointermove', move);
        tile.removeEventListener('pointerup', up);
        tile.removeEventListener('pointercancel', cancel);
      };
      tile.addEventListener('pointermove', move);
      tile.addEventListener('pointerup', up);
      tile.addEventListener('pointercancel', cancel);
    });
  }

  private targetOf(el: Element | null): Target | null {
    const holder = el?.closest<HTMLElement>('[data-target]');
    if (!holder)
      return null;
    const [kind, index] = holder.dataset.target!.split(':');
    return { kind: kind as Target['kind'], index: Number(index) };
  }

  private targetAt(x: number, y: number): Target | null {
    return this.targetOf(document.elementFromPoint(x, y));
  }

  private highlightTargetAt(x: number, y: number): void {
    const over = document.elementFromPoint(x, y)?.closest('[data-target]');
    for (const el of this.root.querySelectorAll('.dropOver'))
      if (el !== over)
        el.classList.remove('dropOver');
    over?.classList.add('dropOver');
  }

  private installTarget(el: HTMLElement, target: Target): void {
    el.dataset.target = `${target.kind}:${target.index}`;
    el.addEventListener('pointerdown', (e) => {
      if (e.button !== 0)
        return;
      if (this.carried) {
        this.drop(this.carried, target);
      }
      this.press(target);
    });
    el.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      void this.openPopup(target, e.clientX, e.clientY);
    });
  }

  // ---- Keyboard -----------------------------------------------------------------

  // Tab stops once per group and the group remembers where; what a key means
  // on a control is the core's key map, which the desktop asks too.
  private groups(): HTMLElement[][] {
    const shown = (els: HTMLElement[]) => els.filter((e) => !e.closest('[hidden]'));
    return [
      this.paletteTiles, this.markers, this.steps, this.times, this.sensorTiles, this.slots,
      shown([this.lightSlider]), shown(this.soundSwitch), shown([this.soundSlider]), shown(this.infraredSwitch),
    ].filter((g) => g.length > 0);
  }

  private rememberFocus(): void {
    for (const group of this.groups()) {
      const active = group.find((e) => e.tabIndex === 0) ?? group[0];
      for (const el of group)
        el.tabIndex = el === active ? 0 : -1;
    }
  }

  private installKeyboard(): void {
    this.rememberFocus();
    this.root.addEventListener('focusin', (e) => {
      const el = e.target as HTMLElement;
      const group = this.groups().find((g) => g.includes(el));
      if (!group)
        return;
      for (const other of group)
        other.tabIndex = other === el ? 0 : -1;
    });
    this.root.addEventListener('keydown', (e) => this.onKey(e));
  }

  private onKey(e: KeyboardEvent): void {
    const el = e.target as HTMLElement;
    const control = this.controlOf(el);
    if (this.carryOut(el, control, keyAction(this.core, control, e)))
      e.preventDefault();
  }

  // The control an element is, as the core knows it.
  private controlOf(el: HTMLElement): Control | null {
    const kinds: [Control['kind'], HTMLElement[]][] = [
      ['paletteTile', this.paletteTiles], ['sensorTile', this.sensorTiles], ['step', this.steps],
      ['marker', this.markers], ['time', this.times], ['slot', this.slots],
      ['switch', [...this.soundSwitch, ...this.infraredSwitch]], ['slider', [this.soundSlider, this.lightSlider]],
      ['icon', [this.sendIcon, this.reportIcon]],
    ];
    for (const [kind, elements] of kinds) {
      const index = elements.indexOf(el);
      if (index >= 0)
        return { kind, index };
    }
    return null;
  }

  // Carries out what the key map says; false when the key means nothing
  // here, so that the page and the browser keep it.
  private carryOut(el: HTMLElement, control: Control | null, action: KeyAction): boolean {
    if (action.command === 'none')
      return false;
    if (action.command === 'putDown') {
      if (!this.carried)
        return false;
      this.pickUp(null);
      return true;
    }
    if (!control)
      return false;
    switch (action.command) {
      case 'moveBy':
      case 'moveToFirst':
      case 'moveToLast':
        this.moveInGroup(el, action);
        break;
      case 'moveRow':
        this.moveRow(control, action.amount);
        break;
      case 'activate':
        this.activate(el, control);
        break;
      case 'clear':
        this.clear(this.targetOf(el)!);
        break;
      case 'openPopup': {
        // A time's popup is its step's, where a right-click on the step opens it.
        const place = control.kind === 'time' ? this.steps[control.index] : el;
        const box = place.getBoundingClientRect();
        void this.openPopup(this.targetOf(place)!, box.left + box.width / 2, box.top + box.height / 2);
        break;
      }
      case 'placeColour':
        this.drop(`led:${action.amount}`, { kind: 'step', index: control.index });
        break;
      case 'changeBy':
      case 'changeToMinimum':
      case 'changeToMaximum':
        this.change(control, action);
        break;
      default:
        break;
    }
    return true;
  }

  // Within the group, stopping at its ends.
  private moveInGroup(el: HTMLElement, action: KeyAction): void {
    const group = this.groups().find((g) => g.includes(el));
    if (!group)
      return;
    const last = group.length - 1;
    const to = action.command === 'moveToFirst' ? 0 : action.command === 'moveToLast' ? last
      : group.indexOf(el) + action.amount;
    const next = group[Math.min(last, Math.max(0, to))];
    next.focus();
    // The time that Tab reaches is the column's.
    if (group === this.steps || group === this.markers) {
      const column = group.indexOf(next);
      this.times.forEach((time, i) => (time.tabIndex = i === column ? 0 : -1));
    }
  }

  // Up or down the strip's rows: markers, steps, times.
  private moveRow(control: Control, by: number): void {
    const rows = [this.markers, this.steps, this.times];
    const row = rows[(control.kind === 'marker' ? 0 : control.kind === 'step' ? 1 : 2) + by];
    // A step without colour has no time to go to.
    if (!row || (row === this.times && !this.state.steps[control.index].timeEnabled))
      return;
    row[control.index].focus();
  }

  // The control's main gesture, as a click gives it.
  private activate(el: HTMLElement, control: Control): void {
    const { kind, index } = control;
    if (kind === 'paletteTile' || kind === 'sensorTile') {
      this.pickUp(this.carried === el.dataset.tile ? null : el.dataset.tile!);
    } else if (kind === 'step' || kind === 'marker' || kind === 'slot') {
      if (this.carried)
        this.drop(this.carried, { kind, index });
      else if (kind === 'marker' && this.doc.program.hasRepeatCount(index))
        void this.askCount(index);
    } else if (kind === 'switch' || kind === 'icon') {
      el.click();
    }
  }

  // A slider or a time by the key map's steps, within its own range.
  private change(control: Control, action: KeyAction): void {
    const el = control.kind === 'time' ? this.times[control.index]
      : control.index === 0 ? this.soundSlider : this.lightSlider;
    const min = Number(el.getAttribute(control.kind === 'time' ? 'aria-valuemin' : 'min'));
    const max = Number(el.getAttribute(control.kind === 'time' ? 'aria-valuemax' : 'max'));
    if (control.kind === 'time') {
      if (action.command === 'changeBy')
        this.stepTime(control.index, action.amount);
      else
        this.setTime(control.index, action.command === 'changeToMaximum' ? max : min);
      return;
    }
    const slider = el as HTMLInputElement;
    const value = action.command === 'changeToMinimum' ? min : action.command === 'changeToMaximum' ? max
      : Number(slider.value) + action.amount;
    const clamped = String(Math.min(max, Math.max(min, value)));
    if (clamped === slider.value)
      return;
    // As a drag does: the slider's own input event makes the edit.
    slider.value = clamped;
    slider.dispatchEvent(new Event('input'));
  }
}
