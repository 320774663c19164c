TABS     ORG  $0800
	LDX	#0
LOOP	DEX
         LDA  #5	; a tab before the comment
         DC   C'A	B' ; a tab in quotes
         RTS  ; a tab	in the comment
