// мини-класс для работы с энкодером v2
#pragma once
#define _ME_ENC_FAST 30
#define _ME_BUTTON_DEB 80
#define _ME_BUTTON_HOLD 2000

// A polled decoder: tick() must be called often. Each event stays in _encState until an is*() call
// that matches it clears it, or rst() does; getState() and isTurn() read the event without
// clearing it.
class encMinim
{
  public:
    // With dir false the clk and dt pins are swapped, which reverses the turn direction.
    encMinim(uint8_t clk, uint8_t dt, int8_t sw, boolean dir, boolean type = 0);
    void tick(bool hold = false);
    boolean isClick();
    boolean isHolded();
    boolean isTurn();
    boolean isRight();
    boolean isLeft();
    boolean isRightH();
    boolean isLeftH();
    boolean isFast();

    // 0 - ничего, 1 - лево, 2 - право, 3 - правоНажат, 4 - левоНажат, 5 - клик, 6 - удержан
    byte getState();

    // сбросить state
    void rst();

  private:
    int8_t _clk, _dt, _sw;
    volatile bool _fast = false;
    volatile boolean _swState, _swFlag, _turnState, _holdFlag;
    volatile byte _state, _lastState, _encState;
    volatile bool _resetFlag = false;
    volatile uint32_t _debTimer;
    // _encState: 0 - ничего, 1 - лево, 2 - право, 3 - правоНажат, 4 - левоНажат, 5 - клик, 6 - удержан
};

encMinim::encMinim(uint8_t clk, uint8_t dt, int8_t sw, boolean dir, boolean type) {
  if (dir) {
    _clk = clk;
    _dt = dt;
  } else {
    _clk = dt;
    _dt = clk;
  }
  _sw = sw;
  pinMode(_clk, INPUT);
  pinMode(_dt, INPUT);
  // With the pull-up, an unconnected button pin reads high, which counts as released.
  pinMode(_sw, INPUT_PULLUP); // для режима без кнопки
}

void encMinim::tick(bool hold) {
  //static uint32_t thisMls = millis();
  //if (millis() - thisMls < 5) return;
  uint32_t thisMls = millis();
  uint32_t debounce = thisMls - _debTimer;

  // энк
  _state = digitalRead(_clk) | digitalRead(_dt) << 1;
  // A step counts only after the pins pass through 00 and then reach 11. The state just before 11
  // gives the direction (10 gives 1, 01 gives 2). A held button, or hold = true, turns these into
  // 3 and 4.
  if (_resetFlag && _state == 0b11) {
    if (_lastState == 0b10) _encState = (!_swState || hold) ? 3 : 1;
    if (_lastState == 0b01) _encState = (!_swState || hold) ? 4 : 2;
    // Two steps less than 30 ms apart set _fast.
    if (_encState != 0 && debounce < _ME_ENC_FAST) _fast = true;
    else _fast = false;
    _debTimer = thisMls;
    _turnState = true;
    _resetFlag = 0;
  }
  if (_state == 0b00) _resetFlag = 1;
  _lastState = _state;

  // кнопка
  _swState = digitalRead(_sw);
  // A press is accepted only if more than 80 ms have passed since the last event. The timer then
  // restarts, so debounce from here on measures how long the button is held.
  if (!_swState && !_swFlag && debounce > _ME_BUTTON_DEB) {
    _debTimer = thisMls;
    debounce = 0;
    _swFlag = true;
    _turnState = false;
    _holdFlag = false;
  }

  // Turning while the button is down blocks the hold event. Holding 2000 ms with no turn produces
  // event 6.
  if (!_swState && _swFlag && !_holdFlag) {
    if (_encState != 0 && debounce < _ME_BUTTON_HOLD) {
      _holdFlag = true;
    }
    if (_encState == 0 && debounce > _ME_BUTTON_HOLD) {
      _encState = 6;
      _holdFlag = true;
    }
  }

  // On release, event 5 (click) is set only if there was no hold, no turn during the press, and
  // the button was down for more than 80 ms.
  if (_swState && _swFlag) {
    if (_holdFlag) {
      debounce = 0;
    } else {
      if (debounce > _ME_BUTTON_DEB) {
        if (!_turnState) _encState = 5;
      }
    }
    _debTimer = thisMls;
    _swFlag = false;
  }
}

byte encMinim::getState() {
  return _encState;
}
void encMinim::rst() {
  _encState = 0;
}
boolean encMinim::isFast() {
  if (_fast) return true;
  else return false;
}
// Reports event codes 1–4 without clearing them.
boolean encMinim::isTurn() {
  if (_encState > 0 && _encState < 5) {
    return true;
  } else return false;
}
boolean encMinim::isRight() {
  if (_encState == 1) {
    _encState = 0;
    return true;
  } else return false;
}
boolean encMinim::isLeft() {
  if (_encState == 2) {
    _encState = 0;
    return true;
  } else return false;
}
boolean encMinim::isRightH() {
  if (_encState == 3) {
    _encState = 0;
    return true;
  } else return false;
}
boolean encMinim::isLeftH() {
  if (_encState == 4) {
    _encState = 0;
    return true;
  } else return false;
}
boolean encMinim::isClick() {
  if (_encState == 5) {
    _encState = 0;
    return true;
  } else return false;
}
boolean encMinim::isHolded() {
  if (_encState == 6) {
    _encState = 0;
    return true;
  } else return false;
}
